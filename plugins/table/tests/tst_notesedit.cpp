// The notes editor on its own: what it shows logged in or out, bound to a
// player or not; typing into the player's notes; the focus guard; the
// length limit and plain-text pasting.
#include "CNotesEdit.h"
#include "CPlayerModel.h"
#include "CTableFixture.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "PlayerInfo.h"

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <memory>

namespace {

// How many connections a signal of an object has (QObject::receivers, which
// only the object itself may ask).
inline int Receivers(const QObject* object, const char* signal)
{
    struct SAccess : QObject
    {
        using QObject::receivers;
    };
    int (QObject::*count)(const char*) const = &SAccess::receivers;
    return (object->*count)(signal);
}
const QString LoginHint = QStringLiteral("Please log in to keep notes on players.");
const QString SelectHint = QStringLiteral("Choose a player to keep notes on.");

// The editor with its clipboard and drop entry open to the test.
class CPastingNotesEdit : public CNotesEdit
{
public:
    using CNotesEdit::CNotesEdit;
    using CNotesEdit::canInsertFromMimeData;
    using CNotesEdit::insertFromMimeData;
};
} // namespace

class TestNotesEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void shows_data();
    void shows();
    void typingWritesTheNotes();
    void followsOtherEditorsUnlessFocused();
    void loginAndLanguageLeaveNotesAlone();
    void refusesWhatGoesBeyondTheLimit_data();
    void refusesWhatGoesBeyondTheLimit();
    void pastesPlainText();
    void rebindingConnectsOnce();

private:
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestNotesEdit::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
}

void TestNotesEdit::cleanupTestCase()
{
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    m_pEnv.reset();
}

void TestNotesEdit::init()
{
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CPlayerModel::GetInstance(QStringLiteral("bob"))->SetNotes(QStringLiteral("calls too much"));
}

void TestNotesEdit::shows_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("logged out, nobody") << false << "" << LoginHint << true;
    QTest::newRow("logged out, bound") << false << "bob" << LoginHint << true;
    QTest::newRow("logged in, nobody") << true << "" << SelectHint << true;
    QTest::newRow("logged in, bound") << true << "bob" << QStringLiteral("calls too much") << false;
}

void TestNotesEdit::shows()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, nick);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CNotesEdit edit(nick, nullptr);
    QCOMPARE(edit.toPlainText(), text);
    QCOMPARE(edit.isReadOnly(), readOnly);
    // A hint is never written into anybody's notes.
    QCOMPARE(CPlayerModel::GetInstance(QStringLiteral("bob"))->GetNotes(), QStringLiteral("calls too much"));
    // A read-only editor takes no typing.
    QTest::keyClicks(&edit, QStringLiteral("xy"));
    QCOMPARE(edit.toPlainText().contains(QLatin1String("xy")), !readOnly);
}

void TestNotesEdit::typingWritesTheNotes()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CPlayerModel* bob = CPlayerModel::GetInstance(QStringLiteral("bob"));
    CNotesEdit edit(QStringLiteral("bob"), nullptr);
    edit.moveCursor(QTextCursor::End);
    QSignalSpy changed(bob, &CPlayerDataModel::signal_NotesChanged);
    QTest::keyClicks(&edit, QStringLiteral(", bluffs"));
    QCOMPARE(bob->GetNotes(), QStringLiteral("calls too much, bluffs"));
    QCOMPARE(changed.count(), 8); // one a keystroke
}

// Two editors of one player: the other follows a change unless it has the
// focus, so the user's typing is never overwritten; it catches up with the
// next change once the focus has gone.
void TestNotesEdit::followsOtherEditorsUnlessFocused()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CPlayerModel* bob = CPlayerModel::GetInstance(QStringLiteral("bob"));
    QWidget window;
    auto* typing = new CNotesEdit(QStringLiteral("bob"), &window);
    auto* other = new CNotesEdit(QStringLiteral("bob"), &window);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(other->hasFocus());

    bob->SetNotes(QStringLiteral("from the buddy list"));
    QCOMPARE(typing->toPlainText(), QStringLiteral("from the buddy list"));
    QCOMPARE(other->toPlainText(), QStringLiteral("calls too much"));

    typing->setFocus();
    QTRY_VERIFY(typing->hasFocus());
    bob->SetNotes(QStringLiteral("again"));
    QCOMPARE(other->toPlainText(), QStringLiteral("again"));
}

// Logging in again and a language change redraw the editor; notes that did
// not change keep the text, its cursor and what can be undone.
void TestNotesEdit::loginAndLanguageLeaveNotesAlone()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CNotesEdit edit(QStringLiteral("bob"), nullptr);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(3);
    edit.setTextCursor(cursor);
    QVERIFY(edit.document()->isUndoAvailable());
    const QString typed = edit.toPlainText();

    emit CTranslation::GetInstance()->signal_TranslationChanged();
    edit.UpdateNotes();
    QCOMPARE(edit.toPlainText(), typed);
    QCOMPARE(edit.textCursor().position(), 3);
    QVERIFY(edit.document()->isUndoAvailable());

    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QCOMPARE(edit.toPlainText(), LoginHint);
    QVERIFY(edit.isReadOnly());
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    QCOMPARE(edit.toPlainText(), LoginHint);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    QCOMPARE(edit.toPlainText(), typed);
    QVERIFY(!edit.isReadOnly());
}

void TestNotesEdit::refusesWhatGoesBeyondTheLimit_data()
{
    QTest::addColumn<int>("before"); // characters there already
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("after");

    const int limit = PlayerInfo::NotesMaxLength;
    QTest::newRow("room left") << limit - 3 << "abc" << limit;
    QTest::newRow("one too many") << limit - 2 << "abc" << limit;
    QTest::newRow("full") << limit << "z" << limit;
}

void TestNotesEdit::refusesWhatGoesBeyondTheLimit()
{
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, after);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CPlayerModel* bob = CPlayerModel::GetInstance(QStringLiteral("bob"));
    bob->SetNotes(QString(before, QLatin1Char('n')));
    CPastingNotesEdit edit(QStringLiteral("bob"), nullptr);
    edit.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.toPlainText().size(), after);
    QCOMPARE(bob->GetNotes(), edit.toPlainText());
    // What went in is what was typed first, at the cursor.
    const int kept = after - before;
    QCOMPARE(edit.toPlainText().left(kept), typed.left(kept));

    // Pasting past the limit keeps only what fits.
    bob->SetNotes(QString(PlayerInfo::NotesMaxLength - 4, QLatin1Char('n')));
    QMimeData paste;
    paste.setText(QStringLiteral("0123456789"));
    edit.moveCursor(QTextCursor::End);
    edit.insertFromMimeData(&paste);
    QCOMPARE(edit.toPlainText().size(), PlayerInfo::NotesMaxLength);
    QVERIFY(edit.toPlainText().endsWith(QLatin1String("0123")));
}

void TestNotesEdit::pastesPlainText()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CPlayerModel* bob = CPlayerModel::GetInstance(QStringLiteral("bob"));
    bob->SetNotes(QString());
    CPastingNotesEdit edit(QStringLiteral("bob"), nullptr);
    QMimeData rich;
    rich.setHtml(QStringLiteral("<b>bold</b> <img src=\"x.png\"> <a href=\"http://x\">link</a>"));
    rich.setText(QStringLiteral("bold link"));
    edit.insertFromMimeData(&rich);
    QCOMPARE(bob->GetNotes(), QStringLiteral("bold link"));
    QVERIFY(!edit.toHtml().contains(QLatin1String("font-weight:600")));
    // Only markup, no text: nothing goes in.
    QMimeData markupOnly;
    markupOnly.setHtml(QStringLiteral("<img src=\"x.png\">"));
    QVERIFY(!edit.canInsertFromMimeData(&markupOnly));
}

void TestNotesEdit::rebindingConnectsOnce()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CPlayerModel* bob = CPlayerModel::GetInstance(QStringLiteral("bob"));
    CNotesEdit edit(QStringLiteral("bob"), nullptr);
    edit.SetPlayerNick(QStringLiteral("bob"));
    edit.SetPlayerNick(QStringLiteral("bob"));
    QCOMPARE(Receivers(bob, SIGNAL(signal_NotesChanged(QString))) >= 1, true);
    const int receivers = Receivers(bob, SIGNAL(signal_NotesChanged(QString)));
    edit.SetPlayerNick(QStringLiteral("ann"));
    QCOMPARE(Receivers(bob, SIGNAL(signal_NotesChanged(QString))), receivers - 1);
    QCOMPARE(edit.GetPlayerModel(), CPlayerModel::GetInstance(QStringLiteral("ann")));
    edit.SetPlayerNick(QString());
    QCOMPARE(edit.toPlainText(), SelectHint);
    QVERIFY(edit.isReadOnly());
}

QTEST_MAIN(TestNotesEdit)
#include "tst_notesedit.moc"
