/*
 * Tests the builder that turns a file name, X, Y, ratio text and mode into an image-load command,
 * and the lister that picks image files from a folder. A table of cases feeds
 * composeImageLoadCommand and compares the result with either the exact command text or the
 * refusal it must give. One test covers a double-byte name whose second byte matches the folder
 * separator. The ImageFolder fixture creates real files in a temporary folder and checks which
 * names the lister returns, in what order, and where it leaves the current directory.
 */
#include "cp932.h"
#include "image_folder.h"
#include "image_load_command.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <variant>

namespace {

using pixmor::ImageLoadRefusal;

// One row of the compose table: the three numbers go in as text, just as the dialog's edits hold
// them, and expected holds either the whole command string or the refusal.
struct ComposeCase {
    const char *name;
    const char16_t *file;
    const char *x, *y, *reduction;
    int mode;
    std::variant<const char16_t *, ImageLoadRefusal> expected;
};

class ImageLoadCompose : public testing::TestWithParam<ComposeCase> {};

// A refusal row must give exactly that refusal; a command row must give the command text with its
// trailing blank.
TEST_P(ImageLoadCompose, GivesTheCommandOrTheRefusal)
{
    const ComposeCase &c = GetParam();
    const auto result = pixmor::composeImageLoadCommand(
        {QString::fromUtf16(c.file), c.x, c.y, c.reduction, c.mode});
    if (const auto *refusal = std::get_if<ImageLoadRefusal>(&c.expected)) {
        ASSERT_TRUE(std::holds_alternative<ImageLoadRefusal>(result));
        EXPECT_EQ(std::get<ImageLoadRefusal>(result), *refusal);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    EXPECT_EQ(std::get<QString>(result), QString::fromUtf16(std::get<const char16_t *>(c.expected)));
}

// Shared by the range rows below, which differ only in which field is outside its range.
constexpr ImageLoadRefusal kOutOfRange = ImageLoadRefusal::OutOfRange;

// The rows fix the ranges at X 0 to 639, Y 0 to 399 and ratio 1 to 16. A name ending in PHO in any
// case, dot or not, gives @pload without the numbers, yet they are still range-checked. Any other
// name of two or more characters gives @mag, and only ASCII letters are raised. 4294967296 is 2^32
// and 4294967935 is 2^32 plus 639, so values that land on 0, 639 or 1 after 32-bit wrapping must
// still be refused. With X at 999, name faults still come out, so the name is checked first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageLoadCompose,
    testing::Values(
        ComposeCase{"MagWithDefaults", u"song.mag", "0", "0", "1", 0, u"@mag(SONG.MAG,0,0,1,0) "},
        ComposeCase{"PaletteOnly", u"a.mag", "8", "16", "2", 2, u"@mag(A.MAG,8,16,2,2) "},
        ComposeCase{"LargestValues", u"a.mag", "639", "399", "16", 1, u"@mag(A.MAG,639,399,16,1) "},
        ComposeCase{"Pho", u"back.pho", "0", "0", "1", 0, u"@pload(BACK.PHO) "},
        ComposeCase{"PhoInMixedCase", u"title.Pho", "0", "0", "1", 0, u"@pload(TITLE.PHO) "},
        ComposeCase{"PhoWithoutDot", u"graPHO", "0", "0", "1", 0, u"@pload(GRAPHO) "},
        ComposeCase{"OtherExtensionIsMag", u"x.bmp", "0", "0", "1", 0, u"@mag(X.BMP,0,0,1,0) "},
        ComposeCase{"ShortNamesAreNoPho", u"HO", "0", "0", "1", 0, u"@mag(HO,0,0,1,0) "},
        ComposeCase{"OneCharacterName", u"o", "0", "0", "1", 0, u"@mag(O,0,0,1,0) "},
        ComposeCase{"OnlyAsciiLettersRaised", u"絵ａb.mag", "0", "0", "1", 0,
                    u"@mag(絵ａB.MAG,0,0,1,0) "},
        ComposeCase{"InnerBlankStays", u"a b.mag", "0", "0", "1", 0, u"@mag(A B.MAG,0,0,1,0) "},
        ComposeCase{"PercentInNameStays", u"a%2.mag", "5", "6", "7", 0, u"@mag(A%2.MAG,5,6,7,0) "},
        ComposeCase{"ValuesReadAsAtoiReads", u"a.mag", "08", "", "3x", 0, u"@mag(A.MAG,8,0,3,0) "},
        ComposeCase{"PhoValuesStillChecked", u"back.pho", "640", "0", "1", 0, kOutOfRange},
        ComposeCase{"X640", u"a.mag", "640", "0", "1", 0, kOutOfRange},
        ComposeCase{"Y400", u"a.mag", "0", "400", "1", 0, kOutOfRange},
        ComposeCase{"Ratio0", u"a.mag", "0", "0", "0", 0, kOutOfRange},
        ComposeCase{"Ratio17", u"a.mag", "0", "0", "17", 0, kOutOfRange},
        ComposeCase{"EmptyRatio", u"a.mag", "0", "0", "", 0, kOutOfRange},
        ComposeCase{"XWrapsToZeroAsAtoi", u"a.mag", "4294967296", "0", "1", 0, kOutOfRange},
        ComposeCase{"XWrapsTo639AsAtoi", u"a.mag", "4294967935", "0", "1", 0, kOutOfRange},
        ComposeCase{"RatioWrapsTo1AsAtoi", u"a.mag", "0", "0", "4294967297", 0, kOutOfRange},
        ComposeCase{"NoName", u"", "999", "0", "1", 0, ImageLoadRefusal::NoFileName},
        ComposeCase{"Parenthesis", u"a(1).mag", "999", "0", "1", 0,
                    ImageLoadRefusal::FileNameBreaksCommand},
        ComposeCase{"Comma", u"a,b.mag", "0", "0", "1", 0, ImageLoadRefusal::FileNameBreaksCommand},
        ComposeCase{"Semicolon", u"a;.pho", "0", "0", "1", 0,
                    ImageLoadRefusal::FileNameBreaksCommand},
        ComposeCase{"ParentFolder", u"..\\x.mag", "0", "0", "1", 0,
                    ImageLoadRefusal::FileNameHoldsFolder},
        ComposeCase{"SubFolder", u"sub/x.mag", "0", "0", "1", 0,
                    ImageLoadRefusal::FileNameHoldsFolder},
        ComposeCase{"Drive", u"C:x.mag", "0", "0", "1", 0, ImageLoadRefusal::FileNameHoldsFolder},
        ComposeCase{"LeadingBlank", u" x.mag", "0", "0", "1", 0,
                    ImageLoadRefusal::FileNameHasOuterBlanks},
        ComposeCase{"TrailingBlank", u"x.mag ", "0", "0", "1", 0,
                    ImageLoadRefusal::FileNameHasOuterBlanks},
        ComposeCase{"TrailingFullWidthBlank", u"x.pho\u3000", "0", "0", "1", 0,
                    ImageLoadRefusal::FileNameHasOuterBlanks},
        ComposeCase{"LeadingTab", u"\tx.mag", "0", "0", "1", 0,
                    ImageLoadRefusal::FileNameHasOuterBlanks},
        ComposeCase{"NotInCodePage", u"a\u00e9.mag", "0", "0", "1", 0,
                    ImageLoadRefusal::FileNameNotInCodePage}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ImageLoadName, DoubleByteCharacterEndingInBackslashByteIsNoFolder)
{
    // "表" is 95 5C in code page 932: its second byte is no separator.
    const QString name = QString::fromUtf16(u"表.mag");
    ASSERT_EQ(cp932::encode(name).at(1), '\\');
    // No fault is expected: the backslash byte here is a trailing byte, so a byte-by-byte search
    // for separators would wrongly report a folder.
    EXPECT_FALSE(pixmor::fileNameFault(name).has_value());
}

// Gives each test an empty temporary folder and puts the current directory back afterwards,
// because the lister enters the folder it lists.
class ImageFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // Saved before any test can move the current directory.
        m_startDirectory = QDir::currentPath();
        ASSERT_TRUE(m_folder.isValid());
    }
    // Runs before the QTemporaryDir member is destroyed and its folder removed, so later tests
    // never start inside a deleted directory.
    void TearDown() override { QDir::setCurrent(m_startDirectory); }

    // Opening for writing is enough to create the empty file; the message names the file that
    // could not be made.
    void touch(const QString &name)
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }

    QTemporaryDir m_folder;
    QString m_startDirectory;
};

TEST_F(ImageFolder, ListsImageFilesSortedAndEntersTheFolder)
{
    // Only five of these may come back. Names with parentheses, comma, semicolon, backslash,
    // colon, outer blanks or a character outside code page 932 are dropped. So are other
    // extensions and the bare names mag and pho.
    for (const char16_t *name : {u"song.mag", u"back.pho", u"Title.PHO", u"ALPHA.Mag", u"note.txt",
                                 u"mag", u"a(1).mag", u"a,b.pho", u"x;y.mag", u"sub\\x.mag",
                                 u"caf\u00e9.mag", u"曲.mag", u"pho", u" lead.mag",
                                 u"trail.pho ", u"d:x.mag"})
        touch(QString::fromUtf16(name));
    // A folder whose name ends in .mag must not be listed as an image file.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("folder.mag"));

    // The order is case-insensitive (ALPHA, back, song, Title) with the non-ASCII name last; a
    // case-sensitive sort would put Title before back.
    EXPECT_EQ(pixmor::enterFolderAndListImageFiles(m_folder.path()),
              QStringList({"ALPHA.Mag", "back.pho", "song.mag", "Title.PHO", QString::fromUtf16(u"曲.mag")}));
    // After listing, the current directory is the listed folder.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(m_folder.path()).canonicalPath());
}

TEST_F(ImageFolder, NoFolderListsNothingAndStaysWhereItWas)
{
    touch("here.mag");
    // Entering the folder first means the last check proves that neither failed call moved the
    // current directory.
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    // An empty path and a path that does not exist both give an empty list.
    EXPECT_EQ(pixmor::enterFolderAndListImageFiles(""), QStringList());
    EXPECT_EQ(pixmor::enterFolderAndListImageFiles(m_folder.filePath("gone")), QStringList());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(m_folder.path()).canonicalPath());
}

} // namespace
