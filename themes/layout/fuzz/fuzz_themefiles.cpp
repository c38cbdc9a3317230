// Feeds theme files to the readers of outside theme text: the style-sheet
// reader and parser with its queries, the layout document reader, the theme
// description and configuration readers and the form builder.
//
// Input: one mode byte (taken modulo 5), then the text.
// Mode 0: a style sheet split at the first NUL into a.css and b.css, so that
// includes reach a second file; a.css is prepared like a theme's sheet, and
// the raw text is also appended and queried with keys taken from the text.
// Mode 1: layout XML split the same way into a.xml and b.xml; a.xml is
// appended, then b.xml, the document is finished and every name is looked up.
// Mode 2: a theme's info.xml, read by a new theme element.
// Mode 3: a theme's config.xml, loaded and asked for the components and keys
// named by words of the text.
// Mode 4: a form (.ui), read into a form tree and built by it or, when the
// tree does not take it, by the form loader.
// Whatever the input, nothing may read out of bounds or recurse without end.
#include "CBaseData.h"
#include "CContainerData.h"
#include "CCssBuilder.h"
#include "CCssStyle.h"
#include "CCustomViewData.h"
#include "CPixmapData.h"
#include "CTextData.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CUiBuilder.h"
#include "CWidgetData.h"
#include "FuzzLeaks.h"
#include "GlobalsStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

QApplication* App()
{
    static int argc = 1;
    static char name[] = "fuzz_themefiles";
    static char* argv[] = {name, nullptr};
    static QApplication* pApp = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Refusals and form loader complaints come by the thousand; their
        // lines would only cost time.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return new QApplication(argc, argv);
    }();
    return pApp;
}

// In memory where the system offers it: rewriting files on a journalled disk
// flushes them on every input.
QTemporaryDir& Dir()
{
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/fuzz_themefiles-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/fuzz_themefiles-XXXXXX"));
    return dir;
}

// Writes the bytes before the first NUL to `first` and the rest to `second`,
// in the fuzzing folder; returns the folder with a trailing slash.
QString WriteSplit(const QByteArray& data, const QString& strFirst, const QString& strSecond)
{
    const int iSplit = data.indexOf('\0');
    const QByteArray first = iSplit < 0 ? data : data.left(iSplit);
    const QByteArray second = iSplit < 0 ? QByteArray() : data.mid(iSplit + 1);
    const QString strDir = Dir().path() + QLatin1Char('/');
    for (auto [strName, bytes] : {std::make_pair(strFirst, first), std::make_pair(strSecond, second)}) {
        QFile file(strDir + strName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(bytes);
    }
    return strDir;
}

QStringList Words(const QString& strText)
{
    return strText.split(QRegularExpression(QStringLiteral("[\\s{};,<>=/\"']+")), Qt::SkipEmptyParts).mid(0, 8);
}

// A theme kind whose only folder is the fuzzing folder's theme1.
class CFuzzKind : public CThemeContainer
{
public:
    const QString& GetThemeName() const override { return m_strName; }
    int GetThemeID() const override { return 1; }
    void SetThemeID(int) const override {}
    QStringList GetAllowedIDs() const override { return {QStringLiteral("1")}; }
    QString GetThemeBaseDir() const override { return Dir().path(); }

private:
    QString m_strName = QStringLiteral("fuzz");
};

QString ThemeFolder()
{
    static const QString strFolder = [] {
        const QString strPath = Dir().path() + QStringLiteral("/theme1/Qt");
        if (!QDir().mkpath(strPath))
            abort();
        QFile preview(strPath + QStringLiteral("/preview.png"));
        if (!preview.open(QIODevice::WriteOnly))
            abort();
        return strPath;
    }();
    return strFolder;
}

void WriteFile(const QString& strPath, const QByteArray& data)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(data);
}

void FuzzInfo(const QByteArray& data)
{
    WriteFile(ThemeFolder() + QStringLiteral("/info.xml"), data);
    CFuzzKind kind;
    CThemeContainerElement* pElement = kind.GetElement(1);
    if (pElement->IsThemeValid())
        pElement->GetAuthor().size();
}

void FuzzConfig(const QByteArray& data)
{
    WriteFile(ThemeFolder() + QStringLiteral("/info.xml"), "<themeinfo version='1.0'/>");
    WriteFile(ThemeFolder() + QStringLiteral("/config.xml"), data);
    CFuzzKind kind;
    CThemeContainerElement* pElement = kind.GetElement(1);
    if (!pElement->LoadTheme())
        return;
    QStringList lstNames = Words(QString::fromUtf8(data));
    lstNames.append(QStringLiteral("dialog"));
    for (const QString& strWord : qAsConst(lstNames)) {
        const QString strName = strWord.toLower();
        for (const CCssBuilder& builder : kind.GetCssBuilders(strName, 1))
            builder.GetFilePath().size();
        for (const CUiBuilder& builder : kind.GetUiBuilders(strName, 1))
            builder.GetSize().isValid();
        for (const CCustomViewBuilder& builder : kind.GetCustomViewBuilders(strName, 1))
            builder.GetFilePath().size();
        kind.GetConfig(strName, 1).size();
        pElement->GetDefaultHeight(strName);
        pElement->GetDefaultWidth(strName);
        pElement->IsResizeable(strName);
        pElement->KeepAspectRatio(strName);
    }
    pElement->Reload();
}

void FuzzForm(const QByteArray& data)
{
    const QString strPath = Dir().path() + QStringLiteral("/form.ui");
    WriteFile(strPath, data);
    CUiBuilder builder(strPath, QSize(99999, 99999));
    delete builder.GetWidget();
}

void FuzzStyle(const QByteArray& data)
{
    const QString strDir = WriteSplit(data, QStringLiteral("a.css"), QStringLiteral("b.css"));
    CCssBuilder builder(strDir + QStringLiteral("a.css"), QSize(99999, 99999));
    builder.GetCssStyle()->GetStyleSheet().size();

    const QString strText = QString::fromUtf8(data);
    CCssStyle style;
    style.Append(strText);
    style.Append(strText);
    const QStringList lstWords = Words(strText);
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
    const QString strDir = WriteSplit(data, QStringLiteral("a.xml"), QStringLiteral("b.xml"));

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The font library reads its configuration and caches on the first font
    // a style, a text or a form asks for, and keeps them: one input of each
    // mode here, once, so that no input is charged with it.
    FuzzLeaks::WarmUp([] {
        static const char* const warm[] = {
            "\x00QLabel#a { font-family: Arial; font-size: 12px; font-weight: bold; color: #fff; }",
            "\x01<customview><container name='c' rect='0,0,10,10'><text name='t' font='Arial' size='12'>warm</text>"
            "</container></customview>",
            "\x02<themeinfo version='1.0' author='warm'/>",
            "\x03<config><dialog width='10' height='10'/></config>",
            "\x04<ui version='4.0'><widget class='QWidget' name='w'><widget class='QLabel' name='l'>"
            "<property name='text'><string>warm</string></property></widget></widget></ui>",
        };
        for (const char* input : warm)
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input), 1 + std::strlen(input + 1));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    App();
    if (uSize < 1 || uSize > 64 * 1024)
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(pData) + 1, int(uSize - 1));
    switch (pData[0] % 5) {
    case 0: FuzzStyle(text); break;
    case 1: FuzzLayout(text); break;
    case 2: FuzzInfo(text); break;
    case 3: FuzzConfig(text); break;
    default: FuzzForm(text); break;
    }
    // Forms post events, builders retire their products through the event
    // loop; nothing may pile up from one input to the next.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
