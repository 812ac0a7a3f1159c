// The application title that heads every notice, derived from the path of the
// running executable.

#include "controls.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

TEST(ApplicationTitleTest, FileNameCutAtFirstDotWithTheRestLowered) {
    const TitleCase cases[] = {
        {"/usr/bin/tolverane", "tolverane"},
        {"/opt/TOLVERANE.EXE", "Tolverane"},
        {"C:/Programmes/TOLVERANE.EXE", "Tolverane"},
        {"TOLVERANE", "Tolverane"},
        {"tOLVERANE.exe", "tolverane"},
        {"a.b.c", "a"},
        {"/x/ÉCOLE.bin", "École"},
        {"/x/éCOLE", "école"},
        {"/opt/Mon Programme.exe", "Mon programme"},
        {"/home/eleve/v1.2/TOLVERANE", "Tolverane"},
        {"/home/eleve/mes.outils/Jeu.De.Fractions", "Jeu"},
        // A first letter outside the 16-bit range keeps its case too.
        {"/opt/\U00010400BC.exe", "\U00010400bc"},
        {"/opt/.cache", ""},
        {"/usr/bin/", ""},
        {"", ""},
    };
    for (const TitleCase& c : cases) {
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(c.path)).toStdString(), c.title)
            << "for path \"" << c.path << '"';
    }
}

} // namespace
