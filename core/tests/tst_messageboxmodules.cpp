/*
 * Loads two modules into one process, resolves plain functions from both by name, and compares the
 * meta objects they return. It then opens one box from each and answers them separately. Signal
 * spies record the button ids and guarded pointers show when a box and its window are gone, so an
 * answer to the first box can be seen to leave the second untouched. The test installation, the
 * stores and the language are set up before either module is loaded.
 */
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QLibrary>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Two modules built apart, each with the message box library linked in, are
// loaded into one process and show boxes side by side. Their copies must not
// bind to each other: nothing of the box is exported, even when the first
// module's symbols are made global for later ones.

namespace {
using ShowFunction = QObject* (*)(const char*);
using MetaFunction = const QMetaObject* (*)();

// Mangled names carry the length of each identifier, as 11 for CMessageBox, so renaming a class
// means rewriting its entries. A stale entry also fails to resolve, and the test would count it as
// hidden.
const char* const HiddenSymbols[] = {
    "_ZN11CMessageBox16staticMetaObjectE",               // CMessageBox::staticMetaObject
    "_ZTV11CMessageBox",                                 // its vtable
    "_ZTV21CMessageBoxController",                       // the controller's vtable
    "_ZN25CMessageBoxViewController16staticMetaObjectE", // the view's meta object
    "_ZN17CThemeOptionsPage16staticMetaObjectE",         // the theme option page's meta object
    "_ZTV17CThemeOptionsPage",                           // its vtable
    "_ZTV29CThemeOptionsDialogController",               // its controller's vtable
};

// Searches with Qt types alone, so it finds a box whichever module's private classes built it.
// Hidden windows are passed over, and null means no visible window carries the text.
QWidget* WindowShowing(const QString& text)
{
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        QLabel* pLabel = pWindow->findChild<QLabel*>(QStringLiteral("LB_MBText"));
        if (pWindow->isVisible() && pLabel && pLabel->text() == text)
            return pWindow;
    }
    return nullptr;
}

int Answer(const QSignalSpy& spy, int i)
{
    return spy.at(i).at(0).toInt();
}
} // namespace

class TestMessageBoxModules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void copiesStayApart();

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestMessageBoxModules::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance();
}

void TestMessageBoxModules::cleanupTestCase()
{
    SpinEventLoop();
}

void TestMessageBoxModules::copiesStayApart()
{
    QLibrary first(QStringLiteral(KV_MODULE_A));
    // On Unix this hint means RTLD_GLOBAL. It must be set before load() and on the module loaded
    // first; without it the second module could not bind to the first one's symbols, and comparing
    // meta objects would prove little.
    first.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    QLibrary second(QStringLiteral(KV_MODULE_B));
    QVERIFY2(first.load(), qPrintable(first.errorString()));
    QVERIFY2(second.load(), qPrintable(second.errorString()));

    for (QLibrary* pLibrary : {&first, &second}) {
        for (const char* symbol : HiddenSymbols)
            QVERIFY2(!pLibrary->resolve(symbol), symbol);
    }

    // resolve() returns an untyped address, so the casts must match the modules' real signatures;
    // the compiler can't check them.
    auto showFirst = reinterpret_cast<ShowFunction>(first.resolve("kvShowMessageBox"));
    auto showSecond = reinterpret_cast<ShowFunction>(second.resolve("kvShowMessageBox"));
    auto metaFirst = reinterpret_cast<MetaFunction>(first.resolve("kvMessageBoxMetaObject"));
    auto metaSecond = reinterpret_cast<MetaFunction>(second.resolve("kvMessageBoxMetaObject"));
    QVERIFY(showFirst && showSecond && metaFirst && metaSecond);
    // Had the second module bound to the first one's copy, both would
    // answer with the first one's meta object.
    QVERIFY(metaFirst() != metaSecond());
    auto pageFirst = reinterpret_cast<MetaFunction>(first.resolve("kvThemePageMetaObject"));
    auto pageSecond = reinterpret_cast<MetaFunction>(second.resolve("kvThemePageMetaObject"));
    QVERIFY(pageFirst && pageSecond);
    QVERIFY(pageFirst() != pageSecond());
    QCOMPARE(pageFirst()->className(), "CThemeOptionsPage");
    for (QLibrary* pLibrary : {&first, &second}) {
        auto hasResources = reinterpret_cast<bool (*)()>(pLibrary->resolve("kvThemePageHasItsResources"));
        QVERIFY(hasResources && hasResources());
    }

    QPointer<QObject> pFirst = showFirst("from the first module");
    QPointer<QObject> pSecond = showSecond("from the second module");
    QVERIFY(pFirst && pSecond);
    QCOMPARE(pFirst->metaObject(), metaFirst());
    QCOMPARE(pSecond->metaObject(), metaSecond());
    QCOMPARE(pFirst->metaObject()->className(), "CMessageBox");

    // The spies connect by signal name, which is looked up in the meta object of the box itself,
    // so no CMessageBox type is needed here. A signature that doesn't match gives an invalid spy,
    // hence the check below.
    QSignalSpy firstAnswers(pFirst.data(), SIGNAL(signal_ButtonClicked(CMessageBox::EButtonID)));
    QSignalSpy secondAnswers(pSecond.data(), SIGNAL(signal_ButtonClicked(CMessageBox::EButtonID)));
    QVERIFY(firstAnswers.isValid() && secondAnswers.isValid());

    QPointer<QWidget> pFirstWindow = WindowShowing(QStringLiteral("from the first module"));
    QPointer<QWidget> pSecondWindow = WindowShowing(QStringLiteral("from the second module"));
    QVERIFY(pFirstWindow && pSecondWindow && pFirstWindow != pSecondWindow);
    QCOMPARE(pFirstWindow->windowTitle(), QStringLiteral("first"));
    QCOMPARE(pSecondWindow->windowTitle(), QStringLiteral("second"));
    // Both built-in forms came from the modules' own resources.
    QCOMPARE(pFirstWindow->findChild<QPushButton*>(QStringLiteral("PB_MBYes"))->text(), QStringLiteral("Yes"));
    QCOMPARE(pSecondWindow->findChild<QPushButton*>(QStringLiteral("PB_MBNo"))->text(), QStringLiteral("No"));

    QTest::mouseClick(pFirstWindow->findChild<QPushButton*>(QStringLiteral("PB_MBYes")), Qt::LeftButton);
    // The answer is counted without running the event loop, so it arrives during the click. The
    // box is deleted later, which is why its end is waited for.
    QCOMPARE(firstAnswers.count(), 1);
    QCOMPARE(Answer(firstAnswers, 0), 2);
    QCOMPARE(secondAnswers.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!pFirst && !pFirstWindow, 10000);
    QVERIFY(pSecond && pSecondWindow && pSecondWindow->isVisible());

    // Closing the window counts as an answer too: one signal, with id 0 where Yes gave 2.
    pSecondWindow->close();
    QCOMPARE(secondAnswers.count(), 1);
    QCOMPARE(Answer(secondAnswers, 0), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!pSecond && !pSecondWindow, 10000);
}

QTEST_MAIN(TestMessageBoxModules)
#include "tst_messageboxmodules.moc"
