// The drill's second face: the page. Its controls are made from the face's
// tables as the page starts, the telling Board works over them, and every
// click the page passes on arrives here as one call. Drawing, scaling, keys and
// the notice dialog are the page script's (page/*.js); judging is the drill's.

#include "address.h"
#include "catalogue.h"
#include "catalogue_tables.h"
#include "drill.h"
#include "languages.h"
#include "layout.h"
#include "levels.h"
#include "result.h"
#include "series_code.h"
#include "telling.h"
#include "words.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The page script keeps the elements by face::Id.
EM_JS(int, PageBrowserCanPlay, (), { return page.browserCanPlay() ? 1 : 0; });
EM_JS(void, PageSetUpBoard, (int width, int height, int normalPixels, int largePixels),
      { page.setUpBoard(width, height, normalPixels, largePixels); });
// `kept`: the control kept in view with the box being filled, above a phone's keyboard.
EM_JS(void, PageSetUpNarrow,
      (int target, int normalPixels, int largePixels, int handheldSide, int kept),
      { page.setUpNarrow(target, normalPixels, largePixels, handheldSide, kept); });
EM_JS(void, PageAddGrid, (const char* name, int columns),
      { page.addGrid(UTF8ToString(name), columns); });
EM_JS(void, PagePlace, (const char* grid, int id, int row, int column, int rows, int columns),
      { page.place(UTF8ToString(grid), id, row, column, rows, columns); });
// The document's language and direction; the equation's and the keypad's
// elements are then made left to right by PageKeepLeftToRight.
EM_JS(void, PageSetLanguage, (const char* tag, int rightToLeft),
      { page.setLanguage(UTF8ToString(tag), rightToLeft); });
EM_JS(void, PageKeepLeftToRight, (int id), { page.controls[id].element.dir = 'ltr'; });
// The language choice's name, then each entry in its own name.
EM_JS(void, PagePlaceLanguageChoice, (int left, int top, int width, int height),
      { page.placeLanguageChoice(left, top, width, height); });
EM_JS(void, PageNameLanguageChoice, (const char* name),
      { page.nameLanguageChoice(UTF8ToString(name)); });
EM_JS(void, PageAddLanguage, (const char* key, const char* name, int chosen),
      { page.addLanguage(UTF8ToString(key), UTF8ToString(name), chosen); });
// Message `index` of the page's words in `tag` (page.catalogue, made from the
// catalogues), its forms joined by U+0001; empty where there is none.
EM_JS(char*, PageWord, (const char* tag, int index), {
    var words = page.catalogue[UTF8ToString(tag)];
    return allocateUTF8((words && words[index]) || "");
});
// The device's languages in its order of preference, one a line.
EM_JS(char*, PageDeviceLanguages, (), {
    return allocateUTF8(
        (navigator.languages || [navigator.language || ""]).join(String.fromCharCode(10)));
});
EM_JS(void, PageAddFontFamily, (const char* family), { page.addFontFamily(UTF8ToString(family)); });
EM_JS(void, PageAddControl,
      (int id, const char* kind, const char* name, int left, int top, int width, int height,
       const char* caption, int large, int shown, int parent),
      {
          page.addControl(id, UTF8ToString(kind), UTF8ToString(name), left, top, width, height,
                          UTF8ToString(caption), large, shown, parent);
      });
EM_JS(void, PageAppendInTabOrder, (int id), { page.appendInTabOrder(id); });
EM_JS(void, PageAddBoardToPage, (const char* okCaption, const char* title),
      { page.addBoardToPage(UTF8ToString(okCaption), UTF8ToString(title)); });
EM_JS(void, PageMarkPlayable, (), { page.markPlayable(); });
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
EM_JS(void, PageSetClosedWords, (const char* line, const char* restart),
      { page.setClosedWords(UTF8ToString(line), UTF8ToString(restart)); });
EM_JS(void, PageSetName, (int id, const char* text), { page.setName(id, UTF8ToString(text)); });
EM_JS(void, PageSetDescription, (int id, const char* text),
      { page.setDescription(id, UTF8ToString(text)); });
// The result for the teacher, after the control `after` in the tab order.
EM_JS(void, PageSetUpResult,
      (int left, int top, int width, int height, const char* show, const char* label,
       const char* name, int longest, int after),
      {
          page.setUpResult(left, top, width, height, UTF8ToString(show), UTF8ToString(label),
                           UTF8ToString(name), longest, after);
      });
EM_JS(void, PageShowResult, (const char* text, const char* words),
      { page.showResult(UTF8ToString(text), UTF8ToString(words)); });
EM_JS(void, PageHideResult, (), { page.hideResult(); });
EM_JS(char*, PageResultName, (), { return allocateUTF8(page.resultName()); });
EM_JS(int, PageChecked, (int id), { return page.controls[id].input.checked ? 1 : 0; });
// The learning platform, if the page is played in one, is told the score.
EM_JS(void, PageSeriesEnded, (int score, int length), { page.seriesEnded(score, length); });
EM_JS(void, PageSayLinkNotUnderstood, (const char* text),
      { page.sayLinkNotUnderstood(UTF8ToString(text)); });
// Resolves once the pupil has closed the notice; the drill waits meanwhile.
// `alsoSaid` is told to assistive tools after the text, not shown.
EM_ASYNC_JS(void, PageNotice, (const char* text, const char* alsoSaid),
            { await page.showNotice(UTF8ToString(text), UTF8ToString(alsoSaid)); });

int Index(face::Id id) {
    return static_cast<int>(id);
}

// The page script makes each kind of control by this name.
const char* KindName(face::Kind kind) {
    switch (kind) {
    case face::Kind::Label:
        return "Label";
    case face::Kind::NumberBox:
        return "NumberBox";
    case face::Kind::Button:
        return "Button";
    case face::Kind::Keypad:
        return "Keypad";
    case face::Kind::Key:
        return "Key";
    case face::Kind::CheckBox:
        return "CheckBox";
    }
    return "";
}

int BoxControl(drill::BoxNumber box) {
    return Index(face::kBoxes[box - 1u]);
}

std::string Taken(char* text) {
    std::string copy(text);
    std::free(text);
    return copy;
}

// The page's controls as the telling board changes them: each change goes to
// the page script at once.
class PageSurface final : public face::Surface {
  public:
    void SetBoxText(drill::BoxNumber box, const std::string& text) override {
        PageSetValue(BoxControl(box), text.c_str());
    }
    std::string BoxText(drill::BoxNumber box) const override {
        return Taken(PageValue(BoxControl(box)));
    }
    void SetBoxColour(drill::BoxNumber box, drill::Colour colour) override {
        PageSetRed(BoxControl(box), colour == drill::Colour::clRed);
    }
    void SetBoxReadOnly(drill::BoxNumber box, bool readOnly) override {
        PageSetReadOnly(BoxControl(box), readOnly);
    }
    void SetDescription(face::Id id, const std::string& text) override {
        PageSetDescription(Index(id), text.c_str());
    }
    void Focus(face::Id id) override { PageFocus(Index(id)); }
    void Show(face::Id id, bool shown) override { PageShow(Index(id), shown); }
    void SetCaption(face::Id id, const std::string& caption) override {
        PageSetCaption(Index(id), caption.c_str());
    }
    std::string Caption(face::Id id) const override { return Taken(PageCaption(Index(id))); }
    void ShowNotice(const std::string& text, const std::string& alsoSaid) override {
        // The one notice shown once a series is over is its score: the score
        // leaves before the pupil closes it, who may close the tab instead.
        if (series_ != nullptr && series_->QuestionNumber > drill::kSeriesLength) {
            PageSeriesEnded(series_->Score, drill::kSeriesLength);
        }
        PageNotice(text.c_str(), alsoSaid.c_str());
    }
    // Over the keypad's corner, which gives way to it meanwhile.
    void ShowResult(bool shown) override;
    void Follow(const drill::DrillState& series) { series_ = &series; }

  private:
    const drill::DrillState* series_ = nullptr;
};

PageSurface surface;
face::TellingBoard board(surface);
// Made once the address is read, before anything is built.
std::optional<drill::ChosenRandom> chosenRandom;
std::optional<drill::Drill> exercise;

// The result drawn afresh from the series and the name box.
void DrawResult() {
    const std::string name = Taken(PageResultName());
    PageShowResult(face::ResultText(exercise->Chosen(), exercise->State(), name).c_str(),
                   face::ResultWording(exercise->State()).c_str());
}

void PageSurface::ShowResult(bool shown) {
    if (shown) {
        DrawResult();
    } else {
        PageHideResult();
    }
    PageShow(Index(face::Id::appear), !shown);
    PageShow(Index(face::Id::pavenum), !shown && PageChecked(Index(face::Id::appear)) != 0);
}

// The language's words from the page's script into the catalogue.
void CarryWords(face::Language language) {
    const std::string tag(face::Tag(language));
    std::vector<std::string> words;
    for (std::size_t i = 0; i < face::tables::kMessageCount; ++i) {
        std::string word = Taken(PageWord(tag.c_str(), static_cast<int>(i)));
        std::replace(word.begin(), word.end(), '\x01', '\0');
        words.push_back(std::move(word));
    }
    face::SupplyWords(language, std::move(words));
}

face::Language DeviceLanguage() {
    const std::string languages = Taken(PageDeviceLanguages());
    std::vector<std::string_view> preferred;
    for (std::size_t start = 0; start <= languages.size();) {
        const std::size_t end = std::min(languages.find('\n', start), languages.size());
        preferred.push_back(std::string_view(languages).substr(start, end - start));
        start = end + 1;
    }
    return face::DeviceLanguage(preferred);
}

void BuildPage() {
    const bool rightToLeft = face::RightToLeft(face::LanguageInUse());
    PageSetUpBoard(face::kClientSize.width, face::kClientSize.height, face::kNormalPixels,
                   face::kLargePixels);
    for (std::string_view family : face::kFontFamilies) {
        PageAddFontFamily(std::string(family).c_str());
    }
    for (const face::Control& control : face::kControls) {
        const int parent = control.kind == face::Kind::Key ? Index(face::Id::pavenum) : -1;
        const face::Rect place = face::Placed(control.id, rightToLeft);
        PageAddControl(Index(control.id), KindName(control.kind), std::string(control.name).c_str(),
                       place.left, place.top,
                       rightToLeft && control.kind == face::Kind::Label &&
                               !face::InEquation(control.id)
                           ? -1
                           : place.width,
                       place.height, std::string(face::Caption(control.id)).c_str(),
                       control.font == face::Font::Large, control.shown, parent);
        if (face::InEquation(control.id) || control.id == face::Id::pavenum) {
            PageKeepLeftToRight(Index(control.id));
        }
        if (face::AccessibleName(control.id) != face::Caption(control.id)) {
            PageSetName(Index(control.id), std::string(face::AccessibleName(control.id)).c_str());
        }
        PageSetDescription(Index(control.id), std::string(face::Description(control.id)).c_str());
    }
    PageSetUpNarrow(face::kNarrowTarget, face::kNarrowNormalPixels, face::kNarrowLargePixels,
                    face::kHandheldSide, Index(face::kValidate));
    // A right-to-left grid runs its columns from the right: the equation's
    // are turned round so that it still reads left to right.
    const auto addGrid = [rightToLeft](const char* name, int columns, const auto& cells) {
        PageAddGrid(name, columns);
        for (const face::Cell& cell : cells) {
            const int column = rightToLeft && face::InEquation(cell.id)
                                   ? columns - cell.column - cell.columns + 2
                                   : cell.column;
            PagePlace(name, Index(cell.id), cell.row, column, cell.rows, cell.columns);
        }
    };
    addGrid("upright", face::kUpright.columns, face::kUpright.cells);
    addGrid("turned", face::kTurned.columns, face::kTurned.cells);
    addGrid("keypad", face::kNarrowKeypad.columns, face::kNarrowKeypad.cells);
    for (const face::Id id : face::kTabOrder) {
        PageAppendInTabOrder(Index(id));
    }
    const face::Rect language = face::Placed(face::kLanguagePlace, rightToLeft);
    PagePlaceLanguageChoice(language.left, language.top, language.width, language.height);
    const face::Rect result = face::Placed(face::kResultPlace, rightToLeft);
    PageSetUpResult(result.left, result.top, result.width, result.height,
                    std::string(face::Tr(face::kShowTeacher)).c_str(),
                    std::string(face::Tr(face::kNameLabel)).c_str(),
                    std::string(face::Tr(face::kResultName)).c_str(), face::kLongestName,
                    Index(face::kQuit));
    PageAddBoardToPage(std::string(face::Tr(face::kNoticeButton)).c_str(),
                       std::string(face::kTitle).c_str());
    PageSetClosedWords(std::string(face::Tr(face::kClosedLine)).c_str(),
                       std::string(face::Tr(face::kRestart)).c_str());
    PageFocus(Index(face::kTabOrder[0]));
}

} // namespace

// The page's one way into the drill: a press on control `id`. The page script
// lets only one call run at a time, so none arrives while a notice is open.
extern "C" EMSCRIPTEN_KEEPALIVE void Press(int id) {
    const auto control = static_cast<face::Id>(id);
    if (control == face::kNewSeries) {
        exercise->StartSeries();
    } else if (control == face::kValidate) {
        exercise->ValidateOrNext();
    } else if (control == face::kQuit) {
        PageQuit();
    } else if (const int key = face::KeyIndex(control); key >= 0) {
        exercise->KeypadClick(static_cast<std::uint8_t>(key));
    }
}

// A key in the result's name box: the code follows what is typed.
extern "C" EMSCRIPTEN_KEEPALIVE void NameTyped() {
    DrawResult();
}

// The check box: the keypad is shown exactly while it is checked.
extern "C" EMSCRIPTEN_KEEPALIVE void Toggle(int checked) {
    PageShow(Index(face::Id::pavenum), checked != 0);
}

int main() {
    // A browser too old for the page has been told so; nothing is built.
    if (PageBrowserCanPlay() == 0) {
        return 0;
    }
    const face::Choice choice = web::ReadAddress();
    face::UseLanguage(choice.language.value_or(DeviceLanguage()));
    CarryWords(face::LanguageInUse());
    PageSetLanguage(std::string(face::Tag(face::LanguageInUse())).c_str(),
                    face::RightToLeft(face::LanguageInUse()));
    PageNameLanguageChoice(std::string(face::Tr("Langue")).c_str());
    for (const face::LanguageWords& words : face::kLanguages) {
        PageAddLanguage(std::string(words.key).c_str(), std::string(words.name).c_str(),
                        words.language == face::LanguageInUse());
    }
    chosenRandom.emplace(choice.settings.code);
    exercise.emplace(board, *chosenRandom, choice.settings);
    board.Follow(exercise->State());
    surface.Follow(exercise->State());
    BuildPage();
    if (!choice.understood) {
        PageSayLinkNotUnderstood(std::string(face::Tr(face::kLinkNotUnderstood)).c_str());
    }
    exercise->Prepare();
    PageMarkPlayable();
    return 0;
}
