// The floor the page's start-up is measured against: the same runtime, shell
// and options with nothing in main but saying it is ready.

#include <emscripten/emscripten.h>

int main() {
    EM_ASM({
        document.documentElement.dataset.ready = 'true';
        performance.mark('ready');
    });
    return 0;
}
