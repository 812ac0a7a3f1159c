#pragma once
// The drill's board as drawn, written once for every face: the client area, each
// control's place, caption, font and first visibility, the keypad's keys, the tab
// order and the fonts. Plain data; how a face builds, draws and wires its
// controls is left to that face, what assistive tools are told to words.h and
// telling.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace face {

struct Size {
    int width, height;
};

// In pixels at 96 per inch: in the client area, or in the keypad for its keys.
struct Rect {
    int left, top, width, height;
};

// Every control by the window's name for it.
enum class Id : std::uint8_t {
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Button1,
    Button2,
    Button3,
    pavenum,
    Button4,
    Button5,
    Button6,
    Button7,
    Button8,
    Button9,
    Button10,
    Button11,
    Button12,
    Button13,
    Button14,
    appear,
};
inline constexpr std::size_t kControlCount = 26;

enum class Kind : std::uint8_t { Label, NumberBox, Button, Keypad, Key, CheckBox };
enum class Font : std::uint8_t { Normal, Large };

struct Control {
    Id id;
    std::string_view name;
    Kind kind;
    // A label's width and height are those of its text, so they are left at 0.
    Rect place;
    std::string_view caption;
    Font font;
    bool shown;
};

inline constexpr std::string_view kTitle = "TOLVERANE";
// Designed for this client area, which with a classic 4-pixel frame and a
// 19-pixel title bar makes the 544 x 294 window the layout was drawn for.
inline constexpr Size kClientSize{536, 267};
inline constexpr int kWindowLeft = 134;
inline constexpr int kWindowTop = 106;

// In order of preference: the second stands in where the first is missing.
inline constexpr std::array<std::string_view, 2> kFontFamilies{"Comic Sans MS", "Comic Neue"};
inline constexpr int kNormalPixels = 11;
inline constexpr int kLargePixels = 19;

inline constexpr std::string_view kNoticeButton = "OK";

// The page's alone: what stays of it where "Quitter" may not close its tab (a
// browser closes only one a script opened), and the way back to the exercise.
inline constexpr std::string_view kClosedLine = "L'exercice est fermé.";
inline constexpr std::string_view kRestart = "Recommencer";

// In Id order. The labels come first, so that where a face stacks its
// controls in creation order they sit beneath the boxes they touch.
inline constexpr std::array<Control, kControlCount> kControls{{
    {Id::Label1, "Label1", Kind::Label, {156, 133, 0, 0}, "___________", Font::Normal, true},
    {Id::Label2, "Label2", Kind::Label, {245, 133, 0, 0}, "___________", Font::Normal, true},
    {Id::Label3, "Label3", Kind::Label, {230, 131, 0, 0}, "=", Font::Large, true},
    {Id::Label4,
     "Label4",
     Kind::Label,
     {24, 8, 0, 0},
     "CLIQUEZ SUR NOUVELLE SERIE POUR DEMARRER.  TROIS NOMBRES APPARAISSENT.",
     Font::Normal,
     true},
    {Id::Label5,
     "Label5",
     Kind::Label,
     {24, 32, 0, 0},
     "COMPLETEZ LA QUATRIEME FENETRE POUR QUE LES DEUX FRACTIONS SOIENT EGALES.",
     Font::Normal,
     true},
    {Id::Label6,
     "Label6",
     Kind::Label,
     {24, 56, 0, 0},
     "CLIQUEZ SUR VALIDER POUR ENREGISTRER ET FAIRE CONTROLER VOTRE REPONSE.",
     Font::Normal,
     true},
    {Id::Edit1, "Edit1", Kind::NumberBox, {160, 104, 57, 34}, "", Font::Large, true},
    {Id::Edit2, "Edit2", Kind::NumberBox, {160, 152, 57, 34}, "", Font::Large, true},
    {Id::Edit3, "Edit3", Kind::NumberBox, {248, 104, 57, 34}, "", Font::Large, true},
    {Id::Edit4, "Edit4", Kind::NumberBox, {248, 152, 57, 34}, "", Font::Large, true},
    {Id::Button1,
     "Button1",
     Kind::Button,
     {32, 104, 105, 33},
     "Nouvelle série",
     Font::Normal,
     true},
    {Id::Button2, "Button2", Kind::Button, {32, 152, 105, 33}, "Valider", Font::Normal, false},
    {Id::Button3, "Button3", Kind::Button, {32, 200, 105, 33}, "Quitter", Font::Normal, true},
    {Id::pavenum, "pavenum", Kind::Keypad, {368, 120, 105, 125}, "", Font::Normal, false},
    // Neighbouring keys overlap by a pixel: 25 wide on a pitch of 24.
    {Id::Button4, "Button4", Kind::Key, {16, 64, 25, 25}, "1", Font::Normal, true},
    {Id::Button5, "Button5", Kind::Key, {40, 64, 25, 25}, "2", Font::Normal, true},
    {Id::Button6, "Button6", Kind::Key, {64, 64, 25, 25}, "3", Font::Normal, true},
    {Id::Button7, "Button7", Kind::Key, {16, 40, 25, 25}, "4", Font::Normal, true},
    {Id::Button8, "Button8", Kind::Key, {40, 40, 25, 25}, "5", Font::Normal, true},
    {Id::Button9, "Button9", Kind::Key, {64, 40, 25, 25}, "6", Font::Normal, true},
    {Id::Button10, "Button10", Kind::Key, {16, 16, 25, 25}, "7", Font::Normal, true},
    {Id::Button11, "Button11", Kind::Key, {40, 16, 25, 25}, "8", Font::Normal, true},
    {Id::Button12, "Button12", Kind::Key, {64, 16, 25, 25}, "9", Font::Normal, true},
    {Id::Button13, "Button13", Kind::Key, {64, 88, 25, 25}, "0", Font::Normal, true},
    {Id::Button14, "Button14", Kind::Key, {16, 88, 49, 25}, "annuler", Font::Normal, true},
    {Id::appear,
     "appear",
     Kind::CheckBox,
     {352, 88, 145, 33},
     "Pavé numérique à l'écran",
     Font::Normal,
     true},
}};

constexpr const Control& Of(Id id) {
    return kControls[static_cast<std::size_t>(id)];
}

// The language choice, under the equation beside "Quitter"; listed in each
// language's own name, so a pupil finds theirs whatever the board says.
inline constexpr Rect kLanguagePlace{160, 204, 145, 25};

// Whether the control is part of the equation: its two fractions, their bars
// and the sign, written left to right in every language.
bool InEquation(Id id);

// Where a control stands in a right-to-left language: the board mirrored, but
// the equation moved whole and left to right inside it, and the keys where
// they are in their keypad. A label, which takes its text's width, is given
// its right edge as `left`.
Rect Placed(Id id, bool rightToLeft);
// The same for a place of no control (kResultPlace, kLanguagePlace).
Rect Placed(const Rect& place, bool rightToLeft);

// The number boxes in the drill's box order, 1 to 4.
inline constexpr std::array<Id, 4> kBoxes{Id::Edit1, Id::Edit2, Id::Edit3, Id::Edit4};
inline constexpr Id kNewSeries = Id::Button1;
inline constexpr Id kValidate = Id::Button2;
inline constexpr Id kQuit = Id::Button3;

// By keypad index: digits 0 to 9, then "annuler".
inline constexpr std::array<Id, 11> kKeys{Id::Button13, Id::Button4,  Id::Button5, Id::Button6,
                                          Id::Button7,  Id::Button8,  Id::Button9, Id::Button10,
                                          Id::Button11, Id::Button12, Id::Button14};

// The keypad runs 1 to 9, then 0 and "annuler", as a pupil reads it; hidden
// controls are skipped.
inline constexpr std::array<Id, 19> kTabOrder{
    Id::Button1,  Id::Edit1,    Id::Edit2,    Id::Edit3,    Id::Edit4,   Id::Button2, Id::Button3,
    Id::Button4,  Id::Button5,  Id::Button6,  Id::Button7,  Id::Button8, Id::Button9, Id::Button10,
    Id::Button11, Id::Button12, Id::Button13, Id::Button14, Id::appear};

// The narrow arrangement: the board as a grid that reflows, for phones and for
// text enlarged beyond the wide board's places. A face lays the grid's columns
// out evenly across the width it has and lets rows grow with their text, so
// places are cells, not pixels: first row and column, from 1, and how many of
// each the control spans. The number boxes' two fractions stand side by side.
struct Cell {
    Id id;
    int row, column, rows, columns;
};

// Every control but the keys, once; "Nouvelle série" and "Valider" share a
// cell, as the drill never shows both.
struct Grid {
    int columns;
    std::array<Cell, 15> cells;
};

// No target smaller, no text smaller, in CSS pixels: a fingertip's size, and
// letters a pupil reads at arm's length. Rows and texts grow beyond these.
inline constexpr int kNarrowTarget = 44;
inline constexpr int kNarrowNormalPixels = 16;
inline constexpr int kNarrowLargePixels = 28;
// A viewport whose shorter side is below this is a phone's, upright or turned
// (the smallest tablets are 600): the wide board is kept there only where its
// keys would be as large as kNarrowTarget.
inline constexpr int kHandheldSide = 500;

// Held upright: one column of rows, the instructions first, the keypad last.
inline constexpr Grid kUpright{6,
                               {{
                                   {Id::Label4, 1, 1, 1, 6},
                                   {Id::Label5, 2, 1, 1, 6},
                                   {Id::Label6, 3, 1, 1, 6},
                                   {Id::Edit1, 4, 1, 1, 2},
                                   {Id::Label3, 4, 3, 3, 2},
                                   {Id::Edit3, 4, 5, 1, 2},
                                   {Id::Label1, 5, 1, 1, 2},
                                   {Id::Label2, 5, 5, 1, 2},
                                   {Id::Edit2, 6, 1, 1, 2},
                                   {Id::Edit4, 6, 5, 1, 2},
                                   {Id::Button1, 7, 1, 1, 3},
                                   {Id::Button2, 7, 1, 1, 3},
                                   {Id::Button3, 7, 4, 1, 3},
                                   {Id::appear, 8, 1, 1, 6},
                                   {Id::pavenum, 9, 1, 1, 6},
                               }}};

// Turned: the instructions across the top, then the buttons, the fractions
// and the keypad side by side.
inline constexpr Grid kTurned{12,
                              {{
                                  {Id::Label4, 1, 1, 1, 12},
                                  {Id::Label5, 2, 1, 1, 12},
                                  {Id::Label6, 3, 1, 1, 12},
                                  {Id::Edit1, 4, 4, 1, 2},
                                  {Id::Label3, 4, 6, 3, 1},
                                  {Id::Edit3, 4, 7, 1, 2},
                                  {Id::Label1, 5, 4, 1, 2},
                                  {Id::Label2, 5, 7, 1, 2},
                                  {Id::Edit2, 6, 4, 1, 2},
                                  {Id::Edit4, 6, 7, 1, 2},
                                  {Id::Button1, 4, 1, 1, 3},
                                  {Id::Button2, 4, 1, 1, 3},
                                  {Id::Button3, 6, 1, 1, 3},
                                  {Id::appear, 7, 1, 1, 3},
                                  {Id::pavenum, 4, 9, 4, 4},
                              }}};

// The keys in the keypad's own grid, as the wide keypad stands: 7 8 9 at the
// top, "annuler" under 1 and 2.
struct KeypadGrid {
    int columns;
    std::array<Cell, 11> cells;
};
inline constexpr KeypadGrid kNarrowKeypad{3,
                                          {{
                                              {Id::Button10, 1, 1, 1, 1},
                                              {Id::Button11, 1, 2, 1, 1},
                                              {Id::Button12, 1, 3, 1, 1},
                                              {Id::Button7, 2, 1, 1, 1},
                                              {Id::Button8, 2, 2, 1, 1},
                                              {Id::Button9, 2, 3, 1, 1},
                                              {Id::Button4, 3, 1, 1, 1},
                                              {Id::Button5, 3, 2, 1, 1},
                                              {Id::Button6, 3, 3, 1, 1},
                                              {Id::Button14, 4, 1, 1, 2},
                                              {Id::Button13, 4, 3, 1, 1},
                                          }}};

// The keypad index of a control, or -1 when it is not a key.
int KeyIndex(Id id);

} // namespace face
