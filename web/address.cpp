#include "address.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// How many times `name` is in the address, and the bytes of its first value,
// decoded as UTF-8, whatever they hold (a NUL among them).
EM_JS(int, AddressCount, (const char* name),
      { return new URLSearchParams(location.search).getAll(UTF8ToString(name)).length; });
EM_JS(int, AddressLength, (const char* name),
      { return lengthBytesUTF8(new URLSearchParams(location.search).get(UTF8ToString(name))); });
EM_JS(void, AddressValue, (const char* name, char* out, int room),
      { stringToUTF8(new URLSearchParams(location.search).get(UTF8ToString(name)), out, room); });

struct Parameter {
    int count = 0;
    bool tooLong = false;
    std::string value;
};

// The length is asked first, so that no value larger than a link's ever
// reaches the program's memory, however long the address.
Parameter FromAddress(const char* name) {
    Parameter parameter;
    parameter.count = AddressCount(name);
    if (parameter.count != 1) {
        return parameter;
    }
    const auto length = static_cast<std::size_t>(AddressLength(name));
    if (length > face::kLongestLinkValue) {
        parameter.tooLong = true;
        return parameter;
    }
    std::vector<char> bytes(length + 1u);
    AddressValue(name, bytes.data(), static_cast<int>(bytes.size()));
    parameter.value.assign(bytes.data(), length);
    return parameter;
}

} // namespace

namespace web {

face::Choice ReadAddress() {
    const Parameter level = FromAddress("niveau");
    const Parameter code = FromAddress("serie");
    const Parameter language = FromAddress("langue");
    face::Asked asked;
    if (level.count == 1 && !level.tooLong) {
        asked.level = level.value;
    }
    if (code.count == 1 && !code.tooLong) {
        asked.code = code.value;
    }
    if (language.count == 1 && !language.tooLong) {
        asked.language = language.value;
    }
    face::Choice choice = face::Read(asked);
    for (const Parameter* given : {&level, &code, &language}) {
        if (given->count > 1 || given->tooLong) {
            choice.understood = false;
        }
    }
    return choice;
}

} // namespace web
