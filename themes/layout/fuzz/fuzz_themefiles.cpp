// Feeds theme files to the two readers of outside theme text: the style-sheet
// parser with its queries, and the layout document reader.
//
// Input: one mode byte, then the text. Mode 0: a style sheet, appended and
// queried with keys taken from the sheet itself. Mode 1: layout XML split at
// the first NUL into two files, a.xml and b.xml, in one folder, so that
// includes, cycles and merging across files are reached; a.xml is appended,
// then b.xml, the document is finished and every name is looked up.
// Whatever the input, nothing may read out of bounds or recurse without end.
#include "CBaseData.h"
#include "CContainerData.h"
#include "CCssStyle.h"
#include "CCustomViewData.h"
#include "CPixmapData.h"
#include "CTextData.h"
#include "CWidgetData.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QGuiApplication* App()
{
    static int argc = 1;
    static char name[] = "fuzz_themefiles";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* pApp = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return pApp;
}

void FuzzStyle(const QString& strText)
{
    CCssStyle style;
    style.Append(strText);
    style.Append(strText);
    const QStringList lstWords =
        strText.split(QRegularExpression(QStringLiteral("[\\s{};,]+")), Qt::SkipEmptyParts).mid(0, 8);
    for (const QString& strWord : lstWords) {
        style.GetProperty(strWord, QString(), strWord, strWord, QString());
        style.GetProperties(strWord, QString(), QString(), true, strWord);
        style.GetPropertiesByIdentifier(strWord, QString(), true, true);
        style.GetPropertiesByIdentifier(strWord, strWord, false, false);
        style.GetHtmlCss(strWord);
        style.GetTextFormat(strWord, QString(), strWord, QString());
        style.GetFont(strWord);
        style.GetForeground(strWord);
        style.GetListDimensions(strWord);
        style.GetSectionMinDimensions(strWord);
        style.GetUrlPath(strWord);
        CCssStyle::ExtractPath(strWord);
    }
    style.GetPropertiesByClass(lstWords);
}

void FuzzLayout(const QByteArray& data)
{
    static QTemporaryDir dir;
    const int iSplit = data.indexOf('\0');
    const QByteArray first = iSplit < 0 ? data : data.left(iSplit);
    const QByteArray second = iSplit < 0 ? QByteArray() : data.mid(iSplit + 1);
    const QString strDir = dir.path() + QLatin1Char('/');
    for (auto [strName, bytes] :
         {std::make_pair(QStringLiteral("a.xml"), first), std::make_pair(QStringLiteral("b.xml"), second)}) {
        QFile file(strDir + strName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(bytes);
    }

    CCustomViewData doc(QStringList{QStringLiteral("10x0"), QStringLiteral("a")});
    doc.Append(strDir + QStringLiteral("a.xml"));
    doc.Append(strDir + QStringLiteral("b.xml"));
    doc.CreateContainers();
    doc.CreateAliasMap();
    const auto& hshMap = doc.GetAliasMap();
    for (auto it = hshMap.cbegin(); it != hshMap.cend(); ++it) {
        if (CPixmapData* p = doc.GetPixmapData(it.key())) {
            p->GetPixmapPath();
            p->IsValid();
        }
        if (CTextData* p = doc.GetTextData(it.key()))
            p->GetFont();
        if (CWidgetData* p = doc.GetWidgetData(it.key()))
            p->GetStyleSheet();
        if (CContainerData* p = doc.GetContainerData(it.key()))
            p->GetRect();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    App();
    if (uSize < 1 || uSize > 64 * 1024)
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(pData) + 1, int(uSize - 1));
    if (pData[0] & 1)
        FuzzLayout(text);
    else
        FuzzStyle(QString::fromUtf8(text));
    return 0;
}
