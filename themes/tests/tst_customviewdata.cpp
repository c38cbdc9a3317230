/*
 * Checks how view data XML files are read, merged into a tree of containers and looked up by name.
 * A test writes small XML texts into a fresh temporary folder, hands their paths to
 * CCustomViewData and compares the result with the expected values. Data flows in a fixed order:
 * Append once per file, then CreateContainers, then CreateAliasMap, and only then the lookups by
 * name. Load wraps that sequence, while tests that care about the result of a single Append make
 * the calls themselves. The only state tests share is the temporary folder, and it is replaced
 * before each of them.
 */
#include "CContainerData.h"
#include "CCustomViewData.h"
#include "CPixmapData.h"
#include "CTextData.h"
#include "CThemeFileReader.h"
#include "CWidgetData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Qt Test finds the private slots through the meta-object and runs them as tests, apart from init
// and the slots ending in _data. A new test therefore has to be declared as a private slot,
// because an ordinary method would compile but not run.
class TestCustomViewData : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this by its name before each test function, and again before each data row, so
    // renaming it would leave m_pDir null and m_strDir empty.
    void init();

    // The _data suffix ties this slot to the test of the same name, which then runs once per row.
    // Both names have to change together.
    void failedFilesLeaveEmptyDocument_data();
    void failedFilesLeaveEmptyDocument();
    void rootAttributes_data();
    void rootAttributes();
    void invalidDimensionStopsFile();
    void laterFilesOverrideRootAttributes();
    void variantBlocks();
    void settings();
    void includes();
    void includeCyclesStop();
    void deepXmlRefused();
    void builtInOverlay();
    void lookupsByKind();

    void mergeByResolvedName();
    void containerWithoutAliasStopsBlock();
    void farNumberStopsBlock();
    void copyOfTemplates();
    void copyOfReadAgainReplacesChildren();
    void copyOfOwnDescendant();
    void renamedByCopyOf();
    void cardTemplateExample();
    void aliasParamsPassedDown();
    void aliasMapOrder();
    void nestingAndSizeBounded();

private:
    // Returns the full path of the written file, or an empty string if it could not be opened for
    // writing.
    QString Write(const QString& strName, const QString& strXml);
    // Does not report whether an Append failed, so a test on failure has to call Append itself.
    // The caller owns the document, and the container and element pointers taken from it are used
    // only while it lives.
    std::unique_ptr<CCustomViewData> Load(const QStringList& lstFiles, const QStringList& lstIds = {});

    // Owns the folder on disk: destroying or replacing the object deletes the folder with the
    // files in it.
    std::unique_ptr<QTemporaryDir> m_pDir;
    QString m_strDir; // with a trailing "/"
};

void TestCustomViewData::init()
{
    // The assignment destroys the previous folder object and so removes its files. Tests can reuse
    // names such as a.xml without reading what an earlier test left.
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    m_strDir = m_pDir->path() + QLatin1Char('/');
}

QString TestCustomViewData::Write(const QString& strName, const QString& strXml)
{
    const QString strPath = m_strDir + strName;
    // Creates missing parent folders, so a name such as parts/inc.xml works without preparation.
    QDir().mkpath(QFileInfo(strPath).path());
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(strXml.toUtf8());
    // The local QFile closes and flushes as it goes out of scope here, so the caller can read the
    // complete file at once.
    return strPath;
}

std::unique_ptr<CCustomViewData> TestCustomViewData::Load(const QStringList& lstFiles, const QStringList& lstIds)
{
    auto pData = std::make_unique<CCustomViewData>(lstIds);
    // List order matters: where files set the same thing, the later one is merged over the earlier
    // one.
    for (const QString& strFile : lstFiles)
        pData->Append(strFile);
    pData->CreateContainers();
    // Has to come last, since the document-wide lookups such as GetPixmapData go through the map
    // made here.
    pData->CreateAliasMap();
    return pData;
}

void TestCustomViewData::failedFilesLeaveEmptyDocument_data()
{
    QTest::addColumn<QString>("content");
    // Each row is a file that has to be refused as a whole. This one ends with its elements still
    // open.
    QTest::newRow("not xml") << "<viewdata version='1.0'><elements>";
    // The pix inside is well formed, so finding p afterwards would show that the case of the root
    // name had been ignored.
    QTest::newRow("root in capitals") << "<VIEWDATA version='1.0'><elements><pix alias='p'/></elements></VIEWDATA>";
    // The version is matched as text: 1.00 is refused although it equals 1.0 as a number.
    QTest::newRow("version 1.00") << "<viewdata version='1.00'><elements><pix alias='p'/></elements></viewdata>";
    QTest::newRow("no version") << "<viewdata><elements><pix alias='p'/></elements></viewdata>";
    QTest::newRow("empty file") << "";
}

void TestCustomViewData::failedFilesLeaveEmptyDocument()
{
    QFETCH(QString, content);
    const QString strPath = Write("sub/bad.xml", content);
    // The braces matter: with QStringList() in their place, this line would declare a function
    // instead of an object.
    CCustomViewData data(QStringList{});
    QVERIFY(!data.Append(strPath));
    QVERIFY(!data.Append(m_strDir + "missing.xml"));
    // Building from nothing still has to work: after two failed files there must be a root
    // container, only without content.
    data.CreateContainers();
    data.CreateAliasMap();
    QVERIFY(data.GetRootContainer());
    QVERIFY(data.GetRootContainer()->GetImages().isEmpty());
    QVERIFY(data.GetRootContainer()->GetContainers().isEmpty());
    // The first file fixes the base directory even when its content is refused. The missing file
    // tried after it, in the parent folder, does not change it.
    QCOMPARE(data.GetBaseDirectory(), m_strDir + "sub/");
    // A size of -1 by -1 means that no file gave a dimension. It is also what a default QSize
    // holds.
    QCOMPARE(data.GetSize(), QSize(-1, -1));
    QCOMPARE(data.GetBackgroundColor(), QColor(Qt::black));
    QVERIFY(!data.KeepAspectRatio());
    QVERIFY(data.GetSettings().isEmpty());
    QVERIFY(!data.GetPixmapData("p"));
    QVERIFY(data.GetAliasMap().isEmpty());
}

void TestCustomViewData::rootAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QColor>("background");

    const QColor black(Qt::black);
    QTest::newRow("none") << "" << QSize(-1, -1) << false << black;
    // Width and height are independent, so a missing one stays at -1 instead of making the whole
    // size unset.
    QTest::newRow("w only") << "w='800'" << QSize(800, -1) << false << black;
    QTest::newRow("both") << "w='800' h='600'" << QSize(800, 600) << false << black;
    // The rows up to the empty value fix which words switch the flag on: TRUE and On do, whatever
    // their case, while no, 2 and an empty value leave it off without failing the file.
    QTest::newRow("TRUE") << "keepaspectratio='TRUE'" << QSize(-1, -1) << true << black;
    QTest::newRow("On") << "keepaspectratio='On'" << QSize(-1, -1) << true << black;
    QTest::newRow("no") << "keepaspectratio='no'" << QSize(-1, -1) << false << black;
    QTest::newRow("2") << "keepaspectratio='2'" << QSize(-1, -1) << false << black;
    QTest::newRow("empty") << "keepaspectratio=''" << QSize(-1, -1) << false << black;
    // Hex 10, 20 and 30 are 16, 32 and 48 in decimal.
    QTest::newRow("hex colour") << "background-color='#102030'" << QSize(-1, -1) << false << QColor(16, 32, 48);
    QTest::newRow("named colour") << "background-color='white'" << QSize(-1, -1) << false << QColor(Qt::white);
    // A colour that can't be read is no error: the file is still accepted and the background stays
    // black.
    QTest::newRow("no colour") << "background-color='#zz'" << QSize(-1, -1) << false << black;
}

void TestCustomViewData::rootAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(QSize, size);
    QFETCH(bool, keep);
    QFETCH(QColor, background);
    auto pData = std::make_unique<CCustomViewData>(QStringList{});
    // Neither CreateContainers nor CreateAliasMap is called, because the root attributes are
    // available as soon as Append returns.
    QVERIFY(pData->Append(Write("a.xml", QStringLiteral("<viewdata version='1.0' %1/>").arg(attributes))));
    QCOMPARE(pData->GetSize(), size);
    QCOMPARE(pData->KeepAspectRatio(), keep);
    QCOMPARE(pData->GetBackgroundColor(), background);
}

void TestCustomViewData::invalidDimensionStopsFile()
{
    CCustomViewData data(QStringList{});
    // The negative width fails the file, yet the height of 300 is kept. The aspect flag, the
    // setting and the elements block are not taken over, so a failed Append can leave part of a
    // file's root attributes behind.
    QVERIFY(!data.Append(Write("a.xml", "<viewdata version='1.0' h='300' w='-5' keepaspectratio='yes'>"
                                        "<setting key='k' value='v'/><elements><pix alias='p'/></elements>"
                                        "</viewdata>")));
    // 99999999999 does not fit into a 32-bit int, whose largest value is 2147483647, and has to
    // fail instead of wrapping round to some other width.
    QVERIFY(!data.Append(Write("b.xml", "<viewdata version='1.0' w='99999999999'/>")));
    data.CreateContainers();
    data.CreateAliasMap();
    // The width stays unset after both bad files, while 300 comes from the first one.
    QCOMPARE(data.GetSize(), QSize(-1, 300));
    QVERIFY(!data.KeepAspectRatio());
    QCOMPARE(data.GetSetting("k"), QString());
    QVERIFY(!data.GetPixmapData("p"));
}

void TestCustomViewData::laterFilesOverrideRootAttributes()
{
    // Attributes are overridden one by one. The second file changes only the width, so 800 by 600
    // becomes 1024 by 600, and its off replaces the earlier yes. The third file's unreadable
    // colour leaves the red of the first in place.
    auto pData = Load({Write("a.xml", "<viewdata version='1.0' w='800' h='600' keepaspectratio='yes' "
                                      "background-color='#ff0000'/>"),
                       Write("b.xml", "<viewdata version='1.0' w='1024' keepaspectratio='off'/>"),
                       Write("c.xml", "<viewdata version='1.0' background-color='bogus'/>")});
    QCOMPARE(pData->GetSize(), QSize(1024, 600));
    QVERIFY(!pData->KeepAspectRatio());
    QCOMPARE(pData->GetBackgroundColor(), QColor(Qt::red));
}

void TestCustomViewData::variantBlocks()
{
    // A block with an id is read only if that id is in the list given to the constructor. A block
    // without an id, or with an empty one, is always read.
    const QString strPath = Write("a.xml", "<viewdata version='1.0'>"
                                           "<elements id='10x0'><pix alias='ten'/></elements>"
                                           "<elements><pix alias='always'/></elements>"
                                           "<elements id=''><pix alias='emptyid'/></elements>"
                                           "<elements id='10X0'><pix alias='upper'/></elements>"
                                           "<include id='9x0' src='nine.xml'/>"
                                           "</viewdata>");
    Write("nine.xml", "<viewdata version='1.0' w='900'><setting key='nine' value='yes'/></viewdata>");
    // Several ids can be active at once. The comparison respects case, so 10x0 does not switch on
    // the block marked 10X0.
    auto pActive = Load({strPath}, {"10x0", "2x0"});
    QVERIFY(pActive->GetPixmapData("ten"));
    QVERIFY(pActive->GetPixmapData("always"));
    QVERIFY(pActive->GetPixmapData("emptyid"));
    QVERIFY(!pActive->GetPixmapData("upper"));

    // An include whose id is not active is skipped entirely: neither the setting nor the root
    // width of 900 from nine.xml may show up.
    QCOMPARE(pActive->GetSetting("nine"), QString());
    QCOMPARE(pActive->GetSize(), QSize(-1, -1));

    // 9x0x begins with 9x0 but must not activate it, so ids have to match as whole strings.
    auto pInactive = Load({strPath}, {"9x0x"});
    QVERIFY(!pInactive->GetPixmapData("ten"));
    QVERIFY(pInactive->GetPixmapData("always"));
    QCOMPARE(pInactive->GetSetting("nine"), QString());

    auto pNine = Load({strPath}, {"9x0"});
    QCOMPARE(pNine->GetSetting("nine"), QStringLiteral("yes"));
    // Root attributes of an included file count for the whole document, just like those of a file
    // passed to Append.
    QCOMPARE(pNine->GetSize(), QSize(900, -1));
}

void TestCustomViewData::settings()
{
    // Covers a repeated key, a setting without a key, one without a value, and settings inside
    // variables. A variables block nested in another one is ignored, while an elements block
    // inside variables is still read.
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'>"
                                      "<setting key='usesmallcards' value='true'/>"
                                      "<setting key='usesmallcards' value='false'/>"
                                      "<setting value='orphan'/>"
                                      "<setting key='novalue'/>"
                                      "<variables><setting key='inner' value='1'/>"
                                      "<variables><setting key='nested' value='2'/></variables>"
                                      "<elements><pix alias='invariables'/></elements></variables>"
                                      "</viewdata>")});
    QCOMPARE(pData->GetSetting("usesmallcards"), QStringLiteral("false"));
    QCOMPARE(pData->GetSetting("inner"), QStringLiteral("1"));
    QCOMPARE(pData->GetSetting("nested"), QString());
    QCOMPARE(pData->GetSetting("absent"), QString());
    // GetSetting returns an empty string both for a key without a value and for an unknown key, so
    // only the settings map can tell the two apart.
    QVERIFY(pData->GetSettings().contains("novalue"));
    QCOMPARE(pData->GetSetting("novalue"), QString());
    // The three keys are usesmallcards, inner and novalue. The repeated key counts once, and the
    // setting without a key is dropped instead of being stored under an empty name.
    QCOMPARE(pData->GetSettings().size(), 3);
    QVERIFY(!pData->GetSettings().contains(QString()));
    QVERIFY(pData->GetPixmapData("invariables"));
}

void TestCustomViewData::includes()
{
    // The file lies in parts/ and names its image without a folder, which shows against which
    // folder the path is resolved.
    Write("parts/inc.xml", "<viewdata version='1.0'><setting key='order' value='included'/>"
                           "<elements><pix alias='p' src='inc.png' x='3'/></elements></viewdata>");
    const QString strMain = Write("main.xml", "<viewdata version='1.0'>"
                                              "<elements><pix alias='p' src='main.png' y='4'/></elements>"
                                              "<include src='parts/inc.xml'/>"
                                              "<include src='parts/missing.xml'/>"
                                              "<setting key='after' value='read'/>"
                                              "</viewdata>");
    auto pData = Load({strMain});
    CPixmapData* pPix = pData->GetPixmapData("p");
    QVERIFY(pPix);
    // The include merged where it stood; paths resolve against the first file's folder.
    QCOMPARE(pPix->GetPixmapPath(), m_strDir + "inc.png");
    // The x of 3 comes from the included file and the y of 4 from the main one, so merging keeps
    // attributes that the later element does not mention.
    QCOMPARE(pPix->GetRect(), QRect(3, 4, 0, 0));
    QCOMPARE(pData->GetSetting("order"), QStringLiteral("included"));
    // This setting stands after the include of a file that does not exist, so a missing include
    // must not end the reading of the file around it.
    QCOMPARE(pData->GetSetting("after"), QStringLiteral("read"));
    QCOMPARE(pData->GetRootContainer()->GetImages().size(), 1);
}

void TestCustomViewData::includeCyclesStop()
{
    // A file that includes itself must still deliver its own elements, which stand after the
    // include.
    Write("self.xml", "<viewdata version='1.0'><include src='self.xml'/>"
                      "<elements><pix alias='self'/></elements></viewdata>");
    Write("a.xml", "<viewdata version='1.0'><include src='b.xml'/><setting key='a' value='1'/></viewdata>");
    // The way back is spelled ./a.xml, so it differs as text from the path first appended although
    // it names the same file.
    Write("b.xml", "<viewdata version='1.0'><include src='./a.xml'/><setting key='b' value='1'/></viewdata>");
    auto pData = std::make_unique<CCustomViewData>(QStringList{});
    QVERIFY(pData->Append(m_strDir + "self.xml"));
    // A cycle is cut without counting as an error: Append returns true, and the settings after the
    // include in both files are read.
    QVERIFY(pData->Append(m_strDir + "a.xml"));
    pData->CreateContainers();
    pData->CreateAliasMap();
    QVERIFY(pData->GetPixmapData("self"));
    QCOMPARE(pData->GetSetting("a"), QStringLiteral("1"));
    QCOMPARE(pData->GetSetting("b"), QStringLiteral("1"));

    // A chain of distinct files is cut at a fixed depth.
    for (int i = 0; i < 40; ++i)
        Write(QStringLiteral("chain%1.xml").arg(i),
              QStringLiteral("<viewdata version='1.0'><setting key='c%1' value='1'/><include src='chain%2.xml'/>"
                             "</viewdata>")
                  .arg(i)
                  .arg(i + 1));
    auto pChain = Load({m_strDir + "chain0.xml"});
    QCOMPARE(pChain->GetSetting("c0"), QStringLiteral("1"));
    // The first file counts towards the depth, so with a limit of N the files chain0 to chain N-1
    // are read. The loop writes only chain0 to chain39, so a limit of 40 or more needs a longer
    // chain for the next check to mean anything.
    QCOMPARE(pChain->GetSetting(QStringLiteral("c%1").arg(ThemeFileLimits::MaxIncludeDepth - 1)), QStringLiteral("1"));
    QCOMPARE(pChain->GetSetting(QStringLiteral("c%1").arg(ThemeFileLimits::MaxIncludeDepth)), QString());
}

void TestCustomViewData::deepXmlRefused()
{
    // Places a valid pix ahead of 100000 nested elements. Code that recursed once per level would
    // need as many stack frames.
    QString strXml = QStringLiteral("<viewdata version='1.0'><elements><pix alias='top'/>");
    for (int i = 0; i < 100000; ++i)
        strXml += QStringLiteral("<x>");
    for (int i = 0; i < 100000; ++i)
        strXml += QStringLiteral("</x>");
    strXml += QStringLiteral("</elements></viewdata>");
    CCustomViewData data(QStringList{});
    // The file is refused as a whole, so even the pix that stands before the deep part must not be
    // found.
    QVERIFY(!data.Append(Write("deep.xml", strXml)));
    data.CreateAliasMap();
    QVERIFY(!data.GetPixmapData("top"));
}

void TestCustomViewData::builtInOverlay()
{
    // A built-in file on its own keeps its own folder; behind a folder (as an
    // include from a file on disk makes it) it is split off again.
    auto pResource = Load({QStringLiteral(":/layout/overlay.xml")});
    // The path starts with a colon, so it is read from the Qt resources. The test program has to
    // have overlay.xml built in, with the text fps in yellow and the setting overlay that are
    // checked here.
    QCOMPARE(pResource->GetBaseDirectory(), QStringLiteral(":/layout/"));
    QVERIFY(pResource->GetTextData("fps"));
    QCOMPARE(pResource->GetTextData("fps")->GetColor(), QColor(Qt::yellow));

    const QString strMain = Write("theme/main.xml", "<viewdata version='1.0' w='640' h='480'>"
                                                    "<elements><pix alias='table' src='./pics/table.png'/></elements>"
                                                    "<include src=':/layout/overlay.xml'/>"
                                                    "</viewdata>");
    // The overlay is read twice, once through the include and once as the second file.
    auto pData = Load({strMain, QStringLiteral(":/layout/overlay.xml")});
    QCOMPARE(pData->GetBaseDirectory(), m_strDir + "theme/");
    // The relative path is joined to the base directory as written, so the ./ in the middle stays.
    QCOMPARE(pData->GetPixmapData("table")->GetPixmapPath(), m_strDir + "theme/./pics/table.png");
    QVERIFY(pData->GetTextData("fps"));
    QCOMPARE(pData->GetSetting("overlay"), QStringLiteral("on"));
    // Two readings of the overlay leave one text, because the second merges into the first by
    // name.
    QCOMPARE(pData->GetRootContainer()->GetTexts().size(), 1);
}

void TestCustomViewData::lookupsByKind()
{
    // A name is shared by all kinds of element, but each lookup returns null when the element
    // found under it is of another kind.
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'><elements>"
                                      "<pix alias='thing'/><txt alias='label'/><widget alias='chat'/>"
                                      "<container alias='box'/></elements></viewdata>")});
    QVERIFY(pData->GetPixmapData("thing"));
    QVERIFY(!pData->GetTextData("thing"));
    QVERIFY(!pData->GetWidgetData("thing"));
    QVERIFY(!pData->GetContainerData("thing"));
    QVERIFY(pData->GetTextData("label"));
    QVERIFY(pData->GetWidgetData("chat"));
    QVERIFY(pData->GetContainerData("box"));
    // An empty name must find nothing.
    QVERIFY(!pData->GetContainerData(QString()));
    QVERIFY(!pData->GetPixmapData("unknown"));

    // Before the alias map is made nothing is found.
    CCustomViewData early(QStringList{});
    QVERIFY(early.Append(m_strDir + "a.xml"));
    QVERIFY(!early.GetPixmapData("thing"));
}

void TestCustomViewData::mergeByResolvedName()
{
    // Three elements end up as one image. The first gives the rectangle, the one in the second
    // block replaces only the path, and the one in the second file adds the z-index. That last
    // alias is [n] with n=p, which matches only once it has been resolved to p.
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'><elements>"
                                      "<pix alias='p' src='a.png' x='1' y='2' w='3' h='4'/>"
                                      "<txt alias='p' color='ff0000'/>"
                                      "<container alias='box'><pix alias='p' src='inner.png'/></container>"
                                      "</elements><elements><pix alias='p' src='b.png'/></elements></viewdata>"),
                       Write("b.xml", "<viewdata version='1.0'><elements>"
                                      "<pix alias='[n]' aliasparam='n=p' z-index='2'/></elements></viewdata>")});
    CContainerData* pRoot = pData->GetRootContainer();
    QCOMPARE(pRoot->GetImages().size(), 1);
    // The text also called p stays a separate element, because merging needs the same kind as well
    // as the same name and container.
    QCOMPARE(pRoot->GetTexts().size(), 1);
    CPixmapData* pPix = pRoot->GetPixmapData("p");
    QVERIFY(pPix);
    QCOMPARE(pPix->GetPixmapPath(), m_strDir + "b.png");
    QCOMPARE(pPix->GetRect(), QRect(1, 2, 3, 4));
    QCOMPARE(pPix->GetZValue(), 2.0);
    // The same name in another container is another element.
    CPixmapData* pInner = pRoot->GetContainerData("box")->GetPixmapData("p");
    QVERIFY(pInner && pInner != pPix);
    QCOMPARE(pData->GetPixmapData("p"), pPix);
    // The document-wide map holds one element per name. The image p has taken the name, so the
    // text p can't be found this way although it exists in the root container.
    QCOMPARE(pData->GetTextData("p"), nullptr);
}

// x + w of numbers past a layout's range would overflow an int rectangle.
void TestCustomViewData::farNumberStopsBlock()
{
    // 1048576 is still accepted, with either sign. For the far element x + w would be 4000000000,
    // beyond the int maximum of 2147483647.
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'><elements>"
                                      "<pix alias='edge' x='-1048576' y='1048576' w='1048576' h='1048576'/>"
                                      "<pix alias='far' x='2000000000' w='2000000000'/><pix alias='after'/>"
                                      "</elements></viewdata>")});
    QVERIFY(pData->GetPixmapData("edge"));
    QCOMPARE(pData->GetPixmapData("edge")->GetRect(), QRect(-1048576, 1048576, 1048576, 1048576));
    // Whether the failed element stays in the tree is left open. If it does, its width must not be
    // the one out of range.
    QVERIFY(!pData->GetPixmapData("far") || pData->GetPixmapData("far")->GetRect().width() <= 1048576);
    // The bad number ends the block, so the valid element after it is not read.
    QVERIFY(!pData->GetPixmapData("after"));
}

void TestCustomViewData::containerWithoutAliasStopsBlock()
{
    // Each block tests one case: a container without an alias, a bad text colour inside a
    // container, and an unknown element. The first two end their block, while blocks after them
    // are still read.
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'>"
                                      "<elements><pix alias='before'/><container x='1'/><pix alias='after'/>"
                                      "</elements>"
                                      "<elements><container alias='c'><txt alias='bad' color='red'/>"
                                      "<txt alias='skipped'/></container><pix alias='alsoskipped'/></elements>"
                                      "<elements><pix alias='nextblock'/><unknown alias='u'/>"
                                      "<pix alias='last'/></elements>"
                                      "</viewdata>")});
    CContainerData* pRoot = pData->GetRootContainer();
    QVERIFY(pData->GetPixmapData("before"));
    QVERIFY(!pData->GetPixmapData("after"));
    QCOMPARE(pRoot->GetContainers().size(), 2);
    // The container without an alias stays in the tree with an empty name. Together with c that
    // makes the two containers counted above.
    QVERIFY(pRoot->GetContainers().first()->GetAlias().isEmpty());
    QVERIFY(pData->GetContainerData("c"));
    // The text whose colour failed is kept too. Only what follows it is lost.
    QVERIFY(pRoot->GetContainerData("c")->GetTextData("bad"));
    QVERIFY(!pData->GetTextData("skipped"));
    // A failure inside a container also ends the block around it, so the siblings after the
    // container are skipped as well.
    QVERIFY(!pData->GetPixmapData("alsoskipped"));
    QVERIFY(pData->GetPixmapData("nextblock"));
    // An unknown element is passed over without ending the block.
    QVERIFY(pData->GetPixmapData("last"));
}

void TestCustomViewData::copyOfTemplates()
{
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'><elements>"
                                      "<container alias='early' copyof='tmpl'><pix alias='own'/></container>"
                                      "<container alias='tmpl' x='5' y='6'><pix alias='img' w='10'/>"
                                      "<txt alias='label'/></container>"
                                      "<container alias='outer'><container alias='inner'>"
                                      "<container alias='copy' copyof='tmpl' x='1'><pix alias='img' h='20'/>"
                                      "</container></container></container>"
                                      "<container alias='lost' copyof='nowhere'><pix alias='kept'/></container>"
                                      "</elements></viewdata>")});
    CContainerData* pRoot = pData->GetRootContainer();
    CContainerData* pEarly = pRoot->GetContainerData("early");
    QVERIFY(pEarly);
    // The template stands further down in the file and is not known yet, so the copy gets neither
    // its children nor its position. Only its own image remains.
    QCOMPARE(pEarly->GetImages().size(), 1);
    QCOMPARE(pEarly->GetRect(), QRect(0, 0, 0, 0));

    CContainerData* pCopy = pRoot->GetContainerData("outer")->GetContainerData("inner")->GetContainerData("copy");
    QVERIFY(pCopy);
    // The container is two levels deeper than the template and still finds it. Its own x of 1
    // replaces the 5, and the y of 6 is inherited.
    QCOMPARE(pCopy->GetRect(), QRect(1, 6, 0, 0));
    QCOMPARE(pCopy->GetImages().size(), 1);
    QCOMPARE(pCopy->GetTexts().size(), 1);
    // The child of the same name merges with the copied one: width 10 from the template, height 20
    // from the copy. A second image would mean that the merge had failed.
    QCOMPARE(pCopy->GetImages().first()->GetRect(), QRect(0, 0, 10, 20));
    // A copied child has to point to its new parent, not to the template it was copied from.
    QCOMPARE(pCopy->GetImages().first()->GetParentContainer(), pCopy);
    // The template itself is untouched.
    QCOMPARE(pRoot->GetContainerData("tmpl")->GetImages().first()->GetRect(), QRect(0, 0, 10, 0));

    CContainerData* pLost = pRoot->GetContainerData("lost");
    QVERIFY(pLost);
    // A copyof that names no known container is no error: the container keeps its own children and
    // the block goes on.
    QVERIFY(pLost->GetPixmapData("kept"));
}

void TestCustomViewData::copyOfReadAgainReplacesChildren()
{
    // The container c is read twice, first as a copy of t1 with a text of its own, then as a copy
    // of t2. The second copyof discards both the children copied earlier and those written by
    // hand.
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'><elements>"
                                      "<container alias='t1'><pix alias='one'/></container>"
                                      "<container alias='t2'><pix alias='two'/></container>"
                                      "<container alias='c' copyof='t1'><txt alias='extra'/></container>"
                                      "</elements><elements>"
                                      "<container alias='c' copyof='t2'/>"
                                      "</elements></viewdata>")});
    CContainerData* pC = pData->GetRootContainer()->GetContainerData("c");
    QVERIFY(pC);
    QVERIFY(!pC->GetPixmapData("one"));
    QVERIFY(!pC->GetTextData("extra"));
    QVERIFY(pC->GetPixmapData("two"));
}

void TestCustomViewData::copyOfOwnDescendant()
{
    // A container read again that copies its own child or itself: the copies
    // are taken before the old children go.
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'><elements>"
                                      "<container alias='c'><container alias='kid'><pix alias='k'/></container>"
                                      "<pix alias='mine'/></container>"
                                      "</elements><elements>"
                                      "<container alias='c' copyof='kid'/>"
                                      "<container alias='self'><pix alias='s'/></container>"
                                      "<container alias='self' copyof='self'/>"
                                      "<container alias='p'><container alias='q' copyof='p'/></container>"
                                      "</elements></viewdata>")});
    CContainerData* pC = pData->GetRootContainer()->GetContainerData("c");
    QVERIFY(pC);
    // The child's content moves up: c now holds the image of kid, while its own image and the
    // child container are gone.
    QVERIFY(pC->GetPixmapData("k"));
    QVERIFY(!pC->GetPixmapData("mine"));
    QVERIFY(!pC->GetContainerData("kid"));
    // A container that copies itself keeps its content. If the old children were dropped before
    // copying, s would be lost.
    QVERIFY(pData->GetRootContainer()->GetContainerData("self")->GetPixmapData("s"));
    // Here q copies p while p, its own parent, is still being read. The copy has to come to an end
    // and leave q in place.
    QVERIFY(pData->GetContainerData("q"));
}

void TestCustomViewData::renamedByCopyOf()
{
    // Read again with "copyof", a container takes the template's value of a
    // parameter it left empty and so changes its name: it is found by the new
    // name only, and its old name is free for a new container.
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'><elements>"
                                      "<container alias='t' aliasparam='k=t'/>"
                                      "<container alias='c[k]' aliasparam='k='><pix alias='inner'/></container>"
                                      "</elements><elements>"
                                      "<container alias='c[k]' aliasparam='k=' copyof='t'/>"
                                      "</elements><elements>"
                                      "<container alias='c[k]' aliasparam='k='><pix alias='again'/></container>"
                                      "</elements></viewdata>")});
    CContainerData* pRoot = pData->GetRootContainer();
    // These are t, the renamed c.t and the new c. With k empty, c[k] resolves to c. Once the copy
    // has set k to t, it resolves to c.t, with the dot added only in front of a filled parameter.
    QCOMPARE(pRoot->GetContainers().size(), 3);
    CContainerData* pRenamed = pRoot->GetContainerData("c.t");
    QVERIFY(pRenamed);
    // The second reading replaced the children with those of t, which has none, so the image inner
    // is gone.
    QVERIFY(pRenamed->GetImages().isEmpty());
    CContainerData* pNew = pRoot->GetContainerData("c");
    QVERIFY(pNew && pNew != pRenamed);
    QVERIFY(pNew->GetPixmapData("again"));
    QCOMPARE(pData->GetContainerData("c"), pNew);
    QCOMPARE(pData->GetContainerData("c.t"), pRenamed);
}

void TestCustomViewData::cardTemplateExample()
{
    // A template with placeholders is copied under a new name, and that copy is copied again into
    // two boards with different parameters. Containers with copyof but no alias take the alias of
    // their template.
    auto pData =
        Load({Write("cards.xml", "<viewdata version='1.0'><elements>"
                                 "<container alias='container.card[plyindex][metype][cardindex]' "
                                 "aliasparam='plyindex=;metype=;cardindex='>"
                                 "<pix alias='[plyindex][metype][cardindex].back'/>"
                                 "<container alias='container.cardfront[plyindex][metype][cardindex][cardeffect]' "
                                 "aliasparam='cardeffect='>"
                                 "<pix alias='[plyindex][metype][cardindex][cardeffect].front'/></container>"
                                 "<container copyof='container.cardfront' aliasparam='cardeffect=folded'>"
                                 "<pix alias='[plyindex][metype][cardindex][cardeffect].front' "
                                 "normaleffect='opacity;0;0.7'/></container>"
                                 "</container>"
                                 "<container alias='table.card' copyof='container.card'/>"
                                 "<container alias='board1'>"
                                 "<container copyof='table.card' aliasparam='cardindex=table.card1'/></container>"
                                 "<container alias='board2'>"
                                 "<container copyof='table.card' aliasparam='cardindex=table.card2'/></container>"
                                 "</elements></viewdata>")});
    CContainerData* pCard = pData->GetContainerData("container.card");
    QVERIFY(pCard);
    // All parameters are empty here, so the alias shrinks to back, without a leading dot.
    QVERIFY(pCard->GetPixmapData("back"));
    QVERIFY(pCard->GetContainerData("container.cardfront"));
    // The copy without an alias inherits the template's pattern. With cardeffect=folded it
    // resolves to container.cardfront.folded, which keeps it apart from the unfolded container
    // beside it.
    CContainerData* pFolded = pCard->GetContainerData("container.cardfront.folded");
    QVERIFY(pFolded);
    // The copied image resolves to folded.front under the new parameter, as does the one written
    // in the copy. They merge into one image, which then carries the effect.
    QCOMPARE(pFolded->GetImages().size(), 1);
    QCOMPARE(pFolded->GetPixmapData("folded.front")->GetNormalEffect(), QStringLiteral("opacity;0;0.7"));

    QVERIFY(pData->GetContainerData("table.card"));
    // The copies keep the template's name; their parameters name what lies below.
    CContainerData* pFirst = pData->GetContainerData("board1")->GetContainerData("table.card");
    CContainerData* pSecond = pData->GetContainerData("board2")->GetContainerData("table.card");
    QVERIFY(pFirst && pSecond);
    QVERIFY(pFirst->GetPixmapData("table.card1.back"));
    QVERIFY(pSecond->GetPixmapData("table.card2.back"));
    // The parameter reaches two levels down: cardindex=table.card2 comes from the board and folded
    // from the container between, which gives table.card2.folded.front.
    QVERIFY(pData->GetPixmapData("table.card2.folded.front"));
}

void TestCustomViewData::aliasParamsPassedDown()
{
    // The inner container declares plyindex without a value and so takes player1 from the outer
    // one. The second image sets metype itself, and its mine wins over the me passed down.
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'><elements>"
                                      "<container alias='outer' aliasparam='plyindex=player1;metype=me'>"
                                      "<container alias='inner' aliasparam='plyindex='>"
                                      "<pix alias='img[plyindex]'/>"
                                      "<pix alias='own[metype]' aliasparam='metype=mine'/>"
                                      "</container></container></elements></viewdata>")});
    QVERIFY(pData->GetPixmapData("img.player1"));
    QVERIFY(pData->GetPixmapData("own.mine"));
    // The inherited value is stored in the container's own parameters, not just used while its
    // children's names are resolved.
    QCOMPARE(pData->GetContainerData("inner")->GetAliasParams().value("plyindex"), QStringLiteral("player1"));
}

void TestCustomViewData::aliasMapOrder()
{
    // Two containers named c.k: one warning for the document.
    // The parts of two templates share the name "part" until copied: no
    // warning names them.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("names more than one container c\\.k - the first"));
    auto pData = Load({Write("a.xml", "<viewdata version='1.0'><elements>"
                                      "<container alias='dup'><pix alias='dup'/><pix alias='x'/></container>"
                                      "<container alias='c[v]' aliasparam='v='><pix alias='y[v]'/></container>"
                                      "<container alias='plain[v]' aliasparam='v='><container alias='part[v]'/>"
                                      "</container>"
                                      "<container alias='mirrored[v]' aliasparam='v='><container alias='part[v]'/>"
                                      "</container>"
                                      "<container alias='holder'>"
                                      "<container copyof='c' aliasparam='v=k' x='5'/>"
                                      "<container copyof='c' aliasparam='v=k' x='6'/></container>"
                                      "<pix alias='x' x='9'/>"
                                      "</elements></viewdata>")});
    // The container and the image inside it share a name. The container is entered first and keeps
    // it, so the lookup for an image finds nothing.
    QVERIFY(pData->GetContainerData("dup"));
    QVERIFY(!pData->GetPixmapData("dup"));
    // Root images come before child containers in the walk.
    QCOMPARE(pData->GetPixmapData("x")->GetRect().x(), 9);
    // Two siblings of one name: the first in list order.
    CContainerData* pHolder = pData->GetContainerData("holder");
    // Two copies without an alias stay two containers although both resolve to c.k. They are not
    // merged as elements of the same written alias would be.
    QCOMPARE(pHolder->GetContainers().size(), 2);
    QCOMPARE(pData->GetContainerData("c.k"), pHolder->GetContainers().at(0));
    QCOMPARE(pData->GetContainerData("c.k")->GetRect().x(), 5);
    // The image y[v] exists in both copies as y.k, and the one in the first copy gets the name.
    QCOMPARE(pData->GetPixmapData("y.k"), pHolder->GetContainers().at(0)->GetImages().at(0));
}

void TestCustomViewData::nestingAndSizeBounded()
{
    // Containers nested past the bound fail like any bad element.
    QString strDeep;
    // Running up to and including the limit opens one container too many: c0 up to the limit minus
    // one are accepted, and the last one is refused.
    for (int i = 0; i <= ThemeFileLimits::MaxContainerDepth; ++i)
        strDeep += QStringLiteral("<container alias='c%1'>").arg(i);
    for (int i = 0; i <= ThemeFileLimits::MaxContainerDepth; ++i)
        strDeep += QStringLiteral("</container>");
    auto pDeep = Load({Write("deep.xml", "<viewdata version='1.0'><elements>" + strDeep +
                                             "<pix alias='after'/></elements></viewdata>")});
    QVERIFY(pDeep->GetContainerData(QStringLiteral("c%1").arg(ThemeFileLimits::MaxContainerDepth - 1)));
    QVERIFY(!pDeep->GetContainerData(QStringLiteral("c%1").arg(ThemeFileLimits::MaxContainerDepth)));
    // The refusal ends the block, so the image after the closed containers is not read either.
    QVERIFY(!pDeep->GetPixmapData("after"));

    // Copies of copies double the tree each time; the growth stops at the bound.
    QString strXml = QStringLiteral("<viewdata version='1.0'><elements><container alias='t0'><pix alias='p'/>"
                                    "<pix alias='q'/></container>");
    for (int i = 1; i < 40; ++i)
        strXml += QStringLiteral("<container alias='t%1'><container alias='a' copyof='t%2'/>"
                                 "<container alias='b' copyof='t%2'/></container>")
                      .arg(i)
                      .arg(i - 1);
    strXml += QStringLiteral("</elements></viewdata>");
    auto pWide = Load({Write("wide.xml", strXml)});
    // Counting the container itself, t0 has 3 elements and each step makes 2n + 1 of them: 7, 15
    // and so on, up to 4095 for t10. That still has to fit within the bound.
    QVERIFY(pWide->GetContainerData("t10"));
    // By the same rule t39 would need 2 to the power of 41, minus 1, elements, so the block has to
    // stop well before it.
    QVERIFY(!pWide->GetContainerData("t39"));
    QVERIFY(pWide->GetAliasMap().size() < ThemeFileLimits::MaxLayoutElements);
}

// Supplies main and runs the class. The moc include after it is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCustomViewData)
#include "tst_customviewdata.moc"
