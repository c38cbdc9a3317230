#pragma once

#include "CPlayerModel.h"

#include <QPointer>
#include <QString>
#include <QTextEdit>

class QMimeData;

// The user's private notes on one other player. The notes belong to the
// player's model, shared by the whole process: the editor shows them and
// writes every edit back. Logged out, or with nobody chosen, it shows a hint
// and is read-only. Notes are plain text of at most PlayerInfo::NotesMaxLength
// characters; what goes beyond is refused as it is typed or pasted.
class CNotesEdit : public QTextEdit
{
    Q_OBJECT

public:
    CNotesEdit(const QString& nick, QWidget* parent);
    ~CNotesEdit() override;

    void SetPlayerNick(const QString& nick);
    void UpdateNotes();

    CPlayerModel* GetPlayerModel() const { return m_pPlayerModel; }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private slots:
    void slot_TextChanged();
    void slot_NotesChanged();
    void slot_LoginStateChange();
    void slot_TranslationChanged();

private:
    // Shows text without taking it for an edit; an equal text stays as it
    // is, with the cursor where the user left it.
    void ShowText(const QString& text);
    // Cuts what a change put beyond the length limit, just before the cursor.
    void RefuseOverflow();

    QPointer<CPlayerModel> m_pPlayerModel;
};
