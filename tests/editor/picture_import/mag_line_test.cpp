// The @mag line offered for a MAG file just written: named from the
// script's folder when it lies there or below (links resolved), by its
// file name alone anywhere else, exactly as on the disk, and refused when
// the name would end the command or cannot be written in the script.
#include "mag_line.h"
#include "picture_import_texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace narumo;

namespace {

TEST(MagLine, NamesTheFileAsThePlayerFindsItFromTheScript)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("song/pics/old") && root.mkpath("song/my pics") && root.mkpath("elsewhere"));
    ASSERT_TRUE(QFile::link(dir.filePath("song"), dir.filePath("link")));
    const QString script = dir.filePath("song/song.wrd");
    const struct {
        QString mag;
        QString script;
        QString line;
        bool found;
    } cases[] = {
        {"song/a.mag", script, "@mag(a.mag,8,16,1,0)", true},
        {"song/pics/a.mag", script, "@mag(pics/a.mag,8,16,1,0)", true},
        {"song/pics/old/A.MAG", script, "@mag(pics/old/A.MAG,8,16,1,0)", true},
        {"song/my pics/a b.mag", script, "@mag(my pics/a b.mag,8,16,1,0)", true},
        {"song/桜.mag", script, "@mag(桜.mag,8,16,1,0)", true},
        {"song/%2.mag", script, "@mag(%2.mag,8,16,1,0)", true},
        // The same folders reached through a link.
        {"song/b.mag", dir.filePath("link/song.wrd"), "@mag(b.mag,8,16,1,0)", true},
        {"link/pics/b.mag", script, "@mag(pics/b.mag,8,16,1,0)", true},
        // Outside the script's folder, or no folder at all: the name alone.
        {"elsewhere/c.mag", script, "@mag(c.mag,8,16,1,0)", false},
        {"c.mag", script, "@mag(c.mag,8,16,1,0)", false},
        {"song/d.mag", QString(), "@mag(d.mag,8,16,1,0)", false},
    };
    for (const auto &c : cases) {
        const MagLineOffer offer = magLineFor(dir.filePath(c.mag), c.script, {8, 16});
        EXPECT_EQ(offer.line, c.line) << c.mag.toStdString();
        EXPECT_EQ(offer.foundFromScript, c.found) << c.mag.toStdString();
        EXPECT_TRUE(offer.refusal.isEmpty()) << c.mag.toStdString();
    }
}

TEST(MagLine, ANameThatCannotGoIntoTheCommandIsRefused)
{
    QTemporaryDir dir;
    const QString script = dir.filePath("song.wrd");
    const struct {
        QString name;
        QString refusal;
    } cases[] = {
        {"a,b.mag", messages::kNameBreaksCommand.arg(",")},
        {"a;b.mag", messages::kNameBreaksCommand.arg(";")},
        {"a)b.mag", messages::kNameBreaksCommand.arg(")")},
        {"(ab).mag", messages::kNameBreaksCommand.arg("(")},
        {"😀.mag", messages::kNameNotInCodePage},
        {"한.mag", messages::kNameNotInCodePage},
    };
    for (const auto &c : cases) {
        const MagLineOffer offer = magLineFor(dir.filePath(c.name), script, {0, 0});
        EXPECT_EQ(offer.line, QString()) << c.name.toStdString();
        EXPECT_EQ(offer.refusal, c.refusal) << c.name.toStdString();
    }
}

} // namespace
