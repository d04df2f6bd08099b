// Builds the reading lessons that come with the program into the application's "Read"
// folder, laid out as the download program installs lessons: the category list
// "Download.lst", one folder per category with its "Default.lst" and lesson files,
// and the pictures of an article in the category's "Images" folder.
//
//   korv_readinglessongen --out READ_DIR --categories Categories.txt
//                         [--article TABLE] TABLE...
//
// Tables named first are the newest of their category. The table given with
// --article becomes an article with a picture drawn here; the others are sentence
// lessons.

#include "resources/content/reading/readingtable.h"

#include "common/lessons/createreadlesson.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/gbk.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Category {
    std::string strId;    // GBK
    std::string strName;  // GBK
};

std::vector<Category> ParseCategories(const std::string& utf8)
{
    std::vector<Category> categories;
    std::size_t nPos = 0;
    while (nPos < utf8.size()) {
        std::size_t nEnd = utf8.find('\n', nPos);
        if (nEnd == std::string::npos)
            nEnd = utf8.size();
        const std::string line = utf8.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        const std::size_t nTab = line.find('\t');
        if (nTab != std::string::npos)
            categories.push_back({Utf8ToGbk(line.substr(0, nTab)), Utf8ToGbk(line.substr(nTab + 1))});
    }
    return categories;
}

// A quiet morning scene for the article about small joys: a cup of tea on a table by a
// window with the sun rising behind a hill.
QImage DrawArticlePicture()
{
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 220);
    sky.setColorAt(0, QColor(255, 214, 150));
    sky.setColorAt(1, QColor(255, 244, 220));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 170, 60));
    painter.drawEllipse(QPointF(330, 150), 46, 46);
    QPainterPath hill;
    hill.moveTo(0, 220);
    hill.cubicTo(120, 150, 260, 170, 480, 200);
    hill.lineTo(480, 240);
    hill.lineTo(0, 240);
    painter.setBrush(QColor(120, 170, 110));
    painter.drawPath(hill);
    // The window frame.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(140, 100, 70), 14));
    painter.drawRect(7, 7, 466, 233);
    painter.drawLine(240, 7, 240, 240);
    // The table.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(170, 120, 80));
    painter.drawRect(0, 240, 480, 80);
    // The cup, its handle, the tea and the steam.
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(190, 220, 80, 62), 10, 10);
    painter.setPen(QPen(Qt::white, 8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(274, 248), 14, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 90, 40));
    painter.drawEllipse(QRectF(194, 214, 72, 14));
    painter.setBrush(QColor(230, 230, 230));
    painter.drawEllipse(QRectF(170, 276, 120, 16));
    painter.setPen(QPen(QColor(255, 255, 255, 200), 4, Qt::SolidLine, Qt::RoundCap));
    for (int x : {212, 230, 248}) {
        QPainterPath steam;
        steam.moveTo(x, 206);
        steam.cubicTo(x - 10, 190, x + 10, 176, x, 160);
        painter.drawPath(steam);
    }
    return image;
}

std::string XmlAttribute(const std::string& gbk)
{
    std::string out;
    for (char c : gbk) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool SaveXml(const std::string& strPath, const std::string& strDoc)
{
    std::string strResult;
    return CXmlDoc::Save(strPath, strDoc, strResult, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    std::string strOut, strCategories, strArticle;
    std::vector<std::string> tables;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            strOut = argv[++i];
        else if (arg == "--categories" && i + 1 < argc)
            strCategories = argv[++i];
        else if (arg == "--article" && i + 1 < argc)
            strArticle = argv[++i];
        else
            tables.push_back(arg);
    }
    if (strOut.empty() || strCategories.empty() || tables.empty()) {
        std::fprintf(stderr, "usage: korv_readinglessongen --out READ_DIR --categories FILE [--article TABLE] TABLE...\n");
        return 2;
    }
    // Paths come from the build in UTF-8; the file functions take GBK.
    const std::string strRead = Utf8ToGbk(strOut);
    std::string text;
    if (!ReadWholeFile(Utf8ToGbk(strCategories), text)) {
        std::fprintf(stderr, "%s: cannot read\n", strCategories.c_str());
        return 1;
    }
    const std::vector<Category> categories = ParseCategories(text);

    // Default.lst lists the newest lesson first; the key begins with the lesson's date.
    std::map<std::string, std::string> defaultLists;  // category -> entries
    int nDay = 28;
    for (const std::string& strTable : tables) {
        ReadingLessonTable table;
        std::string strError;
        if (!ReadWholeFile(Utf8ToGbk(strTable), text) || !ParseReadingLessonTable(text, table, strError)) {
            std::fprintf(stderr, "%s: %s\n", strTable.c_str(), strError.empty() ? "cannot read" : strError.c_str());
            return 1;
        }
        const bool bArticle = strTable == strArticle;
        char szKey[16];
        std::snprintf(szKey, sizeof szKey, "202601%02d090000", nDay--);
        const std::string strKey = szKey;
        const std::string strFolder = strRead + "/" + table.strType;
        CreateFolders(strFolder);
        CCreateReadLesson lesson;
        lesson.m_strName = table.strChineseTitle;
        lesson.m_strDescription = table.strEnglishTitle;
        lesson.m_mapItems = MakeReadLessonItems(table, bArticle);
        if (bArticle) {
            CreateFolders(strFolder + "/Images");
            const std::string strPicture = strKey + "1.jpg";
            if (!DrawArticlePicture().save(QString::fromStdString(GbkToUtf8(strFolder + "/Images/" + strPicture)),
                                           "JPG", 90)) {
                std::fprintf(stderr, "%s: the picture cannot be written\n", strTable.c_str());
                return 1;
            }
            lesson.m_mapItems.begin()->second.strImage = strPicture;
        }
        if (!lesson.Save(strFolder + "/" + strKey + ".rls", bArticle ? 1 : 0)) {
            std::fprintf(stderr, "%s: the lesson cannot be written\n", strTable.c_str());
            return 1;
        }
        defaultLists[table.strType] +=
            "<I F=\"" + strKey + ".rls\" N=\"" + XmlAttribute(table.strChineseTitle) + "\"/>\r\n";
    }
    for (const auto& [strType, strEntries] : defaultLists) {
        if (!SaveXml(strRead + "/" + strType + "/Default.lst", strEntries)) {
            std::fprintf(stderr, "the lesson list of a category cannot be written\n");
            return 1;
        }
    }
    std::string strList = "<List>\r\n";
    for (const Category& category : categories)
        strList += "<Type Type=\"" + XmlAttribute(category.strId) + "\" Enable=\"1\" Name=\"" +
                   XmlAttribute(category.strName) + "\"/>\r\n";
    strList += "</List>\r\n";
    if (!SaveXml(strRead + "/Download.lst", strList)) {
        std::fprintf(stderr, "the category list cannot be written\n");
        return 1;
    }
    return 0;
}
