// The drill's second face: the page. Its controls are made from the face's
// tables as the page starts, the Board is written over them, and every click
// the page passes on arrives here as one call. Drawing, scaling, keys and the
// notice dialog are the page script's (glue.js); judging is the drill's.

#include "drill.h"
#include "layout.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

// The page script keeps the elements by face::Id.
EM_JS(void, PageSetUp, (int width, int height, int normalPixels, int largePixels),
      { page.setUpPage(width, height, normalPixels, largePixels); });
EM_JS(void, PageAddFamily, (const char* family), { page.addFamily(UTF8ToString(family)); });
EM_JS(void, PageAddControl,
      (int id, int kind, const char* name, int left, int top, int width, int height,
       const char* caption, int large, int shown, int parent),
      {
          page.addControl(id, kind, UTF8ToString(name), left, top, width, height,
                          UTF8ToString(caption), large, shown, parent);
      });
EM_JS(void, PageSetTabOrder, (int id, int position), { page.setTabPosition(id, position); });
EM_JS(void, PageReady, (const char* okCaption, const char* title),
      { page.pageReady(UTF8ToString(okCaption), UTF8ToString(title)); });
EM_JS(void, PagePlayable, (), { page.playable(); });
EM_JS(void, PageSetValue, (int id, const char* text), { page.setValue(id, UTF8ToString(text)); });
EM_JS(char*, PageValue, (int id), { return allocateUTF8(page.valueOf(id)); });
EM_JS(void, PageSetRed, (int id, int red), { page.setRed(id, red); });
EM_JS(void, PageSetReadOnly, (int id, int readOnly), { page.setReadOnly(id, readOnly); });
EM_JS(void, PageFocus, (int id), { page.focusControl(id); });
EM_JS(void, PageShow, (int id, int shown), { page.showControl(id, shown); });
EM_JS(void, PageSetCaption, (int id, const char* text),
      { page.setCaption(id, UTF8ToString(text)); });
EM_JS(char*, PageCaption, (int id), { return allocateUTF8(page.captionOf(id)); });
EM_JS(void, PageQuit, (), { page.quitPage(); });
// Resolves once the pupil has closed the notice; the drill waits meanwhile.
EM_ASYNC_JS(void, PageNotice, (const char* text), { await page.showNotice(UTF8ToString(text)); });

int Index(face::Id id) {
    return static_cast<int>(id);
}

int BoxControl(drill::BoxNumber box) {
    return Index(face::kBoxes[box - 1u]);
}

std::string Taken(char* text) {
    std::string copy(text);
    std::free(text);
    return copy;
}

// Writes to the page at once; only the colours are kept here, as the drill
// reads back exactly the colour it set.
class PageBoard final : public drill::Board {
  public:
    void SetBoxText(drill::BoxNumber box, const std::string& text) override {
        PageSetValue(BoxControl(box), text.c_str());
    }
    std::string GetBoxText(drill::BoxNumber box) const override {
        return Taken(PageValue(BoxControl(box)));
    }
    void SetBoxColor(drill::BoxNumber box, drill::Colour colour) override {
        colours_[box - 1u] = colour;
        PageSetRed(BoxControl(box), colour == drill::Colour::clRed);
    }
    drill::Colour GetBoxColor(drill::BoxNumber box) const override { return colours_[box - 1u]; }
    void SetBoxReadOnly(drill::BoxNumber box, bool readOnly) override {
        PageSetReadOnly(BoxControl(box), readOnly);
    }
    void FocusBox(drill::BoxNumber box) override { PageFocus(BoxControl(box)); }
    void SetNewSeriesVisible(bool visible) override { PageShow(Index(face::kNewSeries), visible); }
    void SetValidateVisible(bool visible) override { PageShow(Index(face::kValidate), visible); }
    void SetValidateCaption(const std::string& caption) override {
        PageSetCaption(Index(face::kValidate), caption.c_str());
    }
    std::string GetValidateCaption() const override {
        return Taken(PageCaption(Index(face::kValidate)));
    }
    void ShowNotice(const std::string& text) override { PageNotice(text.c_str()); }

  private:
    std::array<drill::Colour, 4> colours_{drill::Colour::clWindow, drill::Colour::clWindow,
                                          drill::Colour::clWindow, drill::Colour::clWindow};
};

PageBoard board;
drill::ClockRandom random;
drill::Drill exercise(board, random);

void BuildPage() {
    PageSetUp(face::kClientSize.width, face::kClientSize.height, face::kNormalPixels,
              face::kLargePixels);
    for (std::string_view family : face::kFontFamilies) {
        PageAddFamily(std::string(family).c_str());
    }
    for (const face::Control& control : face::kControls) {
        const int parent = control.kind == face::Kind::Key ? Index(face::Id::pavenum) : -1;
        PageAddControl(Index(control.id), static_cast<int>(control.kind),
                       std::string(control.name).c_str(), control.place.left, control.place.top,
                       control.place.width, control.place.height,
                       std::string(control.caption).c_str(), control.font == face::Font::Large,
                       control.shown, parent);
    }
    for (std::size_t i = 0; i < face::kTabOrder.size(); ++i) {
        PageSetTabOrder(Index(face::kTabOrder[i]), static_cast<int>(i));
    }
    PageReady(std::string(face::kNoticeButton).c_str(), std::string(face::kTitle).c_str());
    PageFocus(Index(face::kTabOrder[0]));
}

} // namespace

// The page's one way into the drill: a press on control `id`. The page script
// lets only one call run at a time, so none arrives while a notice is open.
extern "C" EMSCRIPTEN_KEEPALIVE void Press(int id) {
    const auto control = static_cast<face::Id>(id);
    if (control == face::kNewSeries) {
        exercise.StartSeries();
    } else if (control == face::kValidate) {
        exercise.ValidateOrNext();
    } else if (control == face::kQuit) {
        PageQuit();
    } else if (const int key = face::KeyIndex(control); key >= 0) {
        exercise.KeypadClick(static_cast<std::uint8_t>(key));
    }
}

// The check box: the keypad is shown exactly while it is checked.
extern "C" EMSCRIPTEN_KEEPALIVE void Toggle(int checked) {
    PageShow(Index(face::Id::pavenum), checked != 0);
}

int main() {
    BuildPage();
    exercise.Prepare();
    PagePlayable();
    return 0;
}
