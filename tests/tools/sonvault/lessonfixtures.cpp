/*
 * Builds lesson-server test data from the program's bundled TSV lessons. LoadBundledLesson reads
 * one lesson into GBK text; the item-list makers turn its lines into scrambled Item elements with
 * start times from FixtureLineStartMs. MakeLessonPackageEntries puts an item list beside a
 * recording and a picture under Data, and the list makers write escaped UTF-8 XML for lesson and
 * category lists. Pictures are PNG bytes drawn with Qt, labelled only when a GUI application is
 * running.
 */
#include "tools/sonvault/lessonfixtures.h"

#include "common/text/scrambler.h"
#include "common/text/texthelpers.h"
#include "common/xml/xmldoc.h"
#include "platform/strutil.h"

#include <QBuffer>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::string ToUtf8(const std::string& gbk)
{
    std::string utf8;
    GbkToUtf8(gbk, &utf8);
    return utf8;
}

std::string ToGbk(const std::string& utf8)
{
    std::string gbk;
    Utf8ToGbk(utf8, &gbk);
    return gbk;
}

// Formats milliseconds as hours:minutes:seconds.hundredths with hours fixed at 00; 4250 gives 0
// minutes, 4 seconds and 25 hundredths, "00:00:04.25".
std::string TimeText(int nMs)
{
    return str::Format("00:%02d:%02d.%02d", nMs / 60000, nMs / 1000 % 60, nMs % 1000 / 10);
}

// The ampersand is replaced first so the entities added after it are not escaped twice; escaping
// works on the GBK text, which is converted to UTF-8 only at the end.
std::string XmlText(const std::string& gbk)
{
    std::string text = gbk;
    str::Replace(text, "&", "&amp;");
    str::Replace(text, "<", "&lt;");
    str::Replace(text, ">", "&gt;");
    str::Replace(text, "\"", "&quot;");
    return ToUtf8(text);
}

std::string PngBytes(const QImage& image)
{
    // QBuffer writes the PNG into the byte array in memory, so no file is made.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A small picture; the page shows it whatever name it is given.
std::string PictureBytes(const std::string& strLabel, int nHue)
{
    // Every picture is 100 by 100; only the hue and the label differ between callers.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(nHue, 90, 235));
    // Text needs the fonts of a GUI application; unit tests get a plain picture.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return PngBytes(image);
    QPainter painter(&image);
    painter.setPen(QColor::fromHsv(nHue, 200, 120));
    painter.drawRect(8, 8, 83, 83);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::fromStdString(strLabel));
    painter.end();
    return PngBytes(image);
}

}  // namespace

BundledLesson LoadBundledLesson(const std::string& strKind, int n)
{
    // Two levels above KORV_FIXTURES_DIR, then resources/content/<kind>/ with a two-digit number:
    // ("audio", 1) reads .../audio/01.tsv. A missing file is reported by EXPECT_TRUE but the
    // function still returns a lesson, with no lines.
    const std::filesystem::path path = std::filesystem::path(KORV_FIXTURES_DIR).parent_path().parent_path() /
                                       "resources" / "content" / strKind / str::Format("%02d.tsv", n);
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    BundledLesson lesson;
    std::string line;
    while (std::getline(in, line)) {
        // Drops the carriage return of CRLF files so the last field compares and converts cleanly.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> fields = str::Split(line, '\t');
        // #TITLE rows give both titles and #TYPE the type; other rows starting with # are skipped,
        // and any other row with two or more fields becomes an English/Chinese pair. A later
        // #TITLE replaces an earlier one.
        if (fields.size() >= 3 && fields[0] == "#TITLE") {
            lesson.strTitle = ToGbk(fields[1]);
            lesson.strChineseTitle = ToGbk(fields[2]);
        } else if (fields.size() >= 2 && fields[0] == "#TYPE") {
            lesson.strType = ToGbk(fields[1]);
        } else if (fields.size() >= 2 && !fields[0].empty() && fields[0][0] != '#') {
            lesson.lines.emplace_back(ToGbk(fields[0]), ToGbk(fields[1]));
        }
    }
    EXPECT_FALSE(lesson.lines.empty()) << path;
    return lesson;
}

// Each attribute uses its own fixed scramble key, the same keys the tests' Item helper uses, so
// the readers under test can unscramble them; the second line (i = 1) gets T "00:00:04.25" from
// 1500 + 2750 ms.
std::string MakeAudioItemList(const BundledLesson& lesson)
{
    std::string text;
    for (std::size_t i = 0; i < lesson.lines.size(); ++i)
        text += str::Format("<Item E=\"%s\" C=\"%s\" T=\"%s\"/>\r\n",
                            ScrambleText(lesson.lines[i].first, 52076).c_str(),
                            ScrambleText(lesson.lines[i].second, 49538).c_str(),
                            ScrambleText(TimeText(FixtureLineStartMs(int(i))), 63948).c_str());
    return text;
}

// Only the first item is bold and names p1.jpg and s1.mp3, the two files MakeLessonPackageEntries
// adds; the others carry scrambled empty names.
std::string MakeReadingItemList(const BundledLesson& lesson, bool bInfo)
{
    std::string text;
    if (bInfo)
        text += str::Format("<Info T=\"%s\" D=\"%s\"/>\r\n", ScrambleText(lesson.strTitle, 59407).c_str(),
                            ScrambleText(lesson.strChineseTitle, 60482).c_str());
    for (std::size_t i = 0; i < lesson.lines.size(); ++i)
        text += str::Format("<Item B=\"%d\" I=\"%s\" A=\"%s\" E=\"%s\" C=\"%s\" T=\"%s\"/>\r\n", i == 0 ? 1 : 0,
                            ScrambleText(i == 0 ? "p1.jpg" : "", 47591).c_str(),
                            ScrambleText(i == 0 ? "s1.mp3" : "", 61907).c_str(),
                            ScrambleText(lesson.lines[i].first, 52076).c_str(),
                            ScrambleText(lesson.lines[i].second, 49538).c_str(),
                            ScrambleText(TimeText(FixtureLineStartMs(int(i))), 63948).c_str());
    return text;
}

std::vector<TestZipEntry> MakeLessonPackageEntries(const std::string& strItemList, const std::string& strCode)
{
    // The recording is plain text, not audio; the picture is labelled with the code.
    return {
        {"Data/" + strCode + ".ls", strItemList},
        {"Data/snd/s1.mp3", "ID3 recording of " + strCode},
        {"Data/pic/p1.jpg", PictureBytes(strCode, 200)},
    };
}

std::string MakeLessonPackage(const std::string& strItemList, const std::string& strCode)
{
    return MakeTestZipBytes(MakeLessonPackageEntries(strItemList, strCode));
}

std::string MakeLessonListXml(const std::vector<ListedLesson>& lessons)
{
    // Children go in the fixed order folder, name, file, type, date; the lesson-list tests expect
    // other orders to be rejected.
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<list>\r\n";
    for (const ListedLesson& lesson : lessons)
        text += "<item><folder>" + XmlText(lesson.strFolder) + "</folder><name>" + XmlText(lesson.strName) +
                "</name><file>" + XmlText(lesson.strFile) + "</file><type>" + lesson.strType + "</type><date>" +
                XmlText(lesson.strDate) + "</date></item>\r\n";
    return text + "</list>\r\n";
}

std::string MakeCategoryListXml(const std::vector<ListedCategory>& categories)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<List>\r\n";
    for (const ListedCategory& category : categories)
        text += "<Type Type=\"" + XmlText(category.strId) + "\" Enable=\"" + category.strEnable + "\" Name=\"" +
                XmlText(category.strName) + "\"/>\r\n";
    return text + "</List>\r\n";
}

std::string MakeCategoryPackage(const std::vector<ListedCategory>& categories, const std::vector<TestZipEntry>& extra)
{
    // Download.lst comes first, then one GIF-named PNG per category labelled with the first four
    // characters of its id, with hues 40, 80, 120 and so on; extra entries follow unchanged.
    std::vector<TestZipEntry> entries = {{"Download.lst", MakeCategoryListXml(categories)}};
    int nHue = 0;
    for (const ListedCategory& category : categories)
        entries.push_back({"images/" + category.strId + ".gif", PictureBytes(category.strId.substr(0, 4), nHue += 40)});
    entries.insert(entries.end(), extra.begin(), extra.end());
    return MakeTestZipBytes(entries);
}
