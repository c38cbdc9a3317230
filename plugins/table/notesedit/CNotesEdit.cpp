/*
 * Edits the notes held by a CPlayerModel and keeps the text view and the model in step.
 * SetPlayerNick picks the model, and UpdateNotes decides between the notes and a read-only hint;
 * changes of login or language run UpdateNotes again. Edits travel the other way: slot_TextChanged
 * trims the text to the limit and then stores it. ShowText blocks signals so that text set by the
 * program does not take that second path.
 */
#include "CNotesEdit.h"

#include "CPlayerModel.h"
#include "CTranslation.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"
#include "PlayerInfo.h"

#include <QLoggingCategory>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>

namespace {
// The QtWarningMsg threshold keeps the qCDebug line in UpdateNotes silent until a logging rule
// enables this category.
Q_LOGGING_CATEGORY(lcNotes, "kestrova.table.notes", QtWarningMsg)

QString Hint(const char* key)
{
    CTranslationItem text;
    text.SetTranslationKey(QLatin1String(key), QStringLiteral("CORE"));
    return text.GetTranslatedText();
}
} // namespace

CNotesEdit::CNotesEdit(const QString& nick, QWidget* parent) : QTextEdit(parent)
{
    // Notes are plain text: pasted markup arrives as its text.
    setAcceptRichText(false);
    clear();
    // Stays read-only until UpdateNotes, reached through SetPlayerNick, finds both a login and a
    // model.
    setReadOnly(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    SetPlayerNick(nick);
    connect(this, &QTextEdit::textChanged, this, &CNotesEdit::slot_TextChanged);
    connect(CUserInfo::GetInstance(), &CUserInfo::signal_LoginStateChanged, this, &CNotesEdit::slot_LoginStateChange);
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &CNotesEdit::slot_TranslationChanged);
}

CNotesEdit::~CNotesEdit() = default;

void CNotesEdit::SetPlayerNick(const QString& nick)
{
    CPlayerModel* model = nick.isEmpty() ? nullptr : CPlayerModel::GetInstance(nick);
    // Reconnects only when the model really changes; connecting again for the same model would
    // make slot_NotesChanged run twice per change.
    if (model != m_pPlayerModel) {
        if (m_pPlayerModel)
            disconnect(m_pPlayerModel, &CPlayerDataModel::signal_NotesChanged, this, &CNotesEdit::slot_NotesChanged);
        m_pPlayerModel = model;
        if (model)
            connect(model, &CPlayerDataModel::signal_NotesChanged, this, &CNotesEdit::slot_NotesChanged);
    }
    UpdateNotes();
}

void CNotesEdit::UpdateNotes()
{
    const bool loggedIn = CUserInfo::GetInstance()->IsLoggedIn();
    if (loggedIn && m_pPlayerModel) {
        // The length only: notes are the user's own.
        qCDebug(lcNotes) << "notes on" << m_pPlayerModel->GetNickname() << "shown:" << m_pPlayerModel->GetNotes().size()
                         << "characters";
        ShowText(m_pPlayerModel->GetNotes());
        setReadOnly(false);
    } else if (loggedIn) {
        ShowText(Hint("CHAT_SELECTPLAYER"));
        setReadOnly(true);
    } else {
        ShowText(Hint("NOTES_NEED_LOGIN"));
        setReadOnly(true);
    }
}

void CNotesEdit::ShowText(const QString& text)
{
    if (toPlainText() == text)
        return;
    // Without the blocker a hint shown after logout would reach slot_TextChanged while the model
    // is still set, and would be saved as that player's notes.
    const QSignalBlocker blocker(this);
    setPlainText(text);
}

bool CNotesEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && QTextEdit::canInsertFromMimeData(source);
}

void CNotesEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    // Only what still fits goes in, as plain text.
    const QTextCursor cursor = textCursor();
    // Inserting replaces the selection, so selected characters count as free room: with 5
    // characters left and 3 selected, up to 8 can go in.
    const int room = PlayerInfo::NotesMaxLength - toPlainText().size() + cursor.selectedText().size();
    if (room <= 0)
        return;
    textCursor().insertText(source->text().left(room));
    ensureCursorVisible();
}

void CNotesEdit::RefuseOverflow()
{
    const int over = toPlainText().size() - PlayerInfo::NotesMaxLength;
    if (over <= 0)
        return;
    QTextCursor cursor = textCursor();
    const int end = cursor.position();
    // Assumes the surplus was typed just before the cursor: 3 over with the cursor at 10 removes
    // positions 7 to 10. With the cursor at 2 the start is held at 0, only 2 characters go, and
    // the remaining one is cut from the end below.
    cursor.setPosition(qMax(0, end - over));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    {
        const QSignalBlocker blocker(this);
        cursor.removeSelectedText();
    }
    // The cut may not have come from before the cursor (an input method's
    // text): whatever is still over goes from the end.
    const int still = toPlainText().size() - PlayerInfo::NotesMaxLength;
    if (still > 0) {
        QTextCursor tail(document());
        tail.movePosition(QTextCursor::End);
        tail.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, still);
        const QSignalBlocker blocker(this);
        tail.removeSelectedText();
    }
}

void CNotesEdit::slot_TextChanged()
{
    if (!m_pPlayerModel)
        return;
    // Must come before SetNotes so that the model receives the trimmed text. The cuts block
    // signals, so this slot is not entered again from within.
    RefuseOverflow();
    m_pPlayerModel->SetNotes(toPlainText());
}

void CNotesEdit::slot_NotesChanged()
{
    // The user's typing is never overwritten.
    if (hasFocus())
        return;
    if (m_pPlayerModel)
        UpdateNotes();
}

void CNotesEdit::slot_LoginStateChange()
{
    // Runs even while the editor has focus, unlike slot_NotesChanged, because a logout must
    // replace the notes with the hint.
    UpdateNotes();
}

void CNotesEdit::slot_TranslationChanged()
{
    // Matters for the hints, which are translated anew; unchanged notes are left alone by
    // ShowText.
    UpdateNotes();
}
