#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>

class QMovie;
class QTextDocument;

// The text view of a table's chat, docked or in the chat window. Lines are
// plain text: only the smiley set's placeholders become pictures, and only
// the room's own lines may carry a link. Every line is kept, so the box can
// draw them again when the smiley set changes.
class CChatBox : public QTextBrowser
{
    Q_OBJECT

public:
    struct SMessageData
    {
        QString strSender;
        QString strText;
        QTextCharFormat format;
        bool bLinksAllowed = false;
        int iBlocks = 0; // the line's text blocks in the box
    };

    // Placeholders longer than this, or empty, are never looked for: a
    // smiley file cannot make every character of a line costly.
    static constexpr int MaxPlaceholderLength = 64;
    // A still picture must declare no more pixels than this; it is shown
    // at the height of its line anyway.
    static constexpr int MaxPictureSide = 2048;
    // Characters of one line that are laid out; a longer line (the wire
    // carries up to 64 KB) is cut for display and ends with "…". The kept
    // line stays whole.
    static constexpr int MaxShownLineLength = 2000;

    // The line as the box lays it out: cut to MaxShownLineLength characters
    // (never inside a surrogate pair), "…" marking the cut.
    static QString ShownLine(const QString& text);
    // A player's line as the box shows it, as plain text: cut as above, and
    // every whole link gone, text and all. The seat's chat bubble shows this.
    static QString ShownPlayerLine(const QString& text);

    // A smiley's still picture (an animated one's first frame) at `height`
    // pixels high, decoded under the limits above; null when it cannot be
    // shown.
    static QImage SmileyPicture(const QString& file, int height);
    // Writes a player's line into `document` as the box shows it, for a text
    // outside the box (the seat's speech bubble): ShownPlayerLine's text,
    // plain whatever it looks like, the smiley set's placeholders as
    // pictures `height` high, never a link. Returns the pictures written.
    static int WritePlayerLine(QTextDocument* document, const QString& text, const QTextCharFormat& format,
                               int height);

    explicit CChatBox(QWidget* parent = nullptr);
    ~CChatBox() override;

    void AddChatMessage(const QString& sender, const QString& text, const QTextCharFormat& format, bool linksAllowed);
    // "#card2#" ... "#cardA#" become the short card names.
    static QString ReplaceCardPlaceholders(QString text);
    void RegisterGif(const QString& placeholder, const QString& file);
    void Clear();
    void ScrollToEnd();
    // A chat follows its newest line; a text read from the top (a hand's
    // history) stays where the reader is when it grows or the box resizes.
    void SetFollowsEnd(bool follows) { m_bFollowsEnd = follows; }
    // The text blocks of the shown lines (a line with line breaks has several).
    int GetBlockCount() const;
    // Takes the first lines, `blocks` text blocks in all, out of the box and
    // its kept lines; false, with nothing taken, when no run of whole lines
    // from the first has that many blocks.
    bool CutFirstBlocks(int blocks);

    const QList<SMessageData>& GetLines() const { return m_lstLines; }

    // Lines added and cut while a pass of events goes on (CEventBatch) are
    // laid out once, when the pass is over: laying the box out again for
    // every line made a busy table take half a millisecond a line. Outside a
    // pass each change is laid out at once. This lays out at once what
    // waits; the scroll bar and the document's size are up to date after it.
    void LayOutNow();
    bool IsLayoutHeld() const { return m_bLayoutHeld; }

public slots:
    void slot_AnimateGraphics(int frame);
    void slot_SmileysChanged();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shown at its end, the box's top edge falls between two lines: the
    // space left over from whole lines becomes a band above the text, so no
    // line is cut in half under whatever lies above the box.
    void FitWholeLines();
    // The band's height for the box's size and text as they are.
    int WholeLinesBand() const;
    // Opens the edit that gathers the pass's changes (LayOutNow closes it),
    // and EndChange closes it after a change made outside a pass.
    void HoldLayout();
    void EndChange();
    // Takes the first `blocks` text blocks out of the document.
    void CutBlocks(int blocks);

private:
    void InsertRun(QTextCursor& cursor, QString& run, const QTextCharFormat& format);
    void InsertLink(QTextCursor& cursor, const QString& link, const QTextCharFormat& format);
    // Adds the picture under `name` to the document; false when it cannot be read.
    bool AddStillPicture(const QString& name, int height);
    // Adds a card's rank and suit pictures, both added before, as one
    // picture; false when either cannot be read.
    bool AddCardPicture(const QString& rank, const QString& suit, int height);

    QHash<QString, QPointer<QMovie>> m_hashMovies;
    QList<SMessageData> m_lstLines;
    bool m_bFollowsEnd = true;
    // The box's size at the last fit, and whether a fit is on its way.
    QSize m_FittedSize;
    bool m_bFitPending = false;
    // The held edit, where the scroll bar stood when it opened, and the
    // timer that closes it should an event loop turn inside the pass.
    QTextCursor m_HeldEdit;
    bool m_bLayoutHeld = false;
    // Blocks of lines the pass has cut, taken out when it ends.
    int m_iCutBlocks = 0;
    bool m_bHeldAtEnd = false;
    int m_iHeldValue = 0;
    QTimer m_LayoutTimer;
};
