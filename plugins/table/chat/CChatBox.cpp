#include "CChatBox.h"

#include "CChatModel.h"
#include "CEventBatch.h"
#include "CHandEvaluator.h"
#include "CThemeFileReader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetrics>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMovie>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcChatBox, "kestrova.table.chatbox")

namespace {
// Decoded pictures by file and height, kept across redraws and shared by
// every table's chat: the dealer's lines show the same cards at all tables,
// and each box decoded each card picture for itself.
QHash<QString, QImage>& SharedPictures()
{
    static QHash<QString, QImage> s_hashPictures;
    return s_hashPictures;
}

struct SPlaceholder
{
    QString strText;
    CChatModel::SSmiley smiley;
};

// The set's placeholders that can be looked for, longest first, so that of
// two placeholders ending alike the longer one wins, the same on every run,
// and the characters they end with: a character none ends with needs no
// look at the list (a flood of lines spent a third of its time there).
// Sorted once per smiley set, not for every line drawn: the list is kept
// while the chat model hands out the same set.
struct SPlaceholders
{
    QList<SPlaceholder> list;
    QString strEndings;
};

const SPlaceholders& UsablePlaceholders()
{
    static QHash<QString, CChatModel::SSmiley> sorted;
    static SPlaceholders placeholders;
    const QHash<QString, CChatModel::SSmiley> set = CChatModel::GetInstance()->GetSmileyMappings();
    if (set.isSharedWith(sorted))
        return placeholders;
    sorted = set;
    QList<SPlaceholder>& list = placeholders.list;
    list.clear();
    placeholders.strEndings.clear();
    for (auto it = set.cbegin(); it != set.cend(); ++it) {
        if (it.key().isEmpty() || it.key().size() > CChatBox::MaxPlaceholderLength)
            continue;
        list.append({it.key(), it.value()});
        if (!placeholders.strEndings.contains(it.key().back()))
            placeholders.strEndings.append(it.key().back());
    }
    std::sort(list.begin(), list.end(), [](const SPlaceholder& a, const SPlaceholder& b) {
        return a.strText.size() != b.strText.size() ? a.strText.size() > b.strText.size() : a.strText < b.strText;
    });
    return placeholders;
}

// The dealer writes a card as its rank's placeholder ("#scardA#") followed
// by its suit's: the rank's picture waits for the next one.
bool IsCardRank(const QString& placeholder)
{
    return placeholder.startsWith(QLatin1String("#scard"));
}

bool IsCardSuit(const QString& placeholder)
{
    static const QStringList suits{QStringLiteral("#h#"), QStringLiteral("#s#"), QStringLiteral("#d#"),
                                   QStringLiteral("#c#")};
    return suits.contains(placeholder);
}

// A card's two pictures as one: a line breaks around every picture, and a
// card split over two lines ("6" at a line's end, its suit on the next) no
// longer reads as a card.
QImage CardPicture(const QImage& rank, const QImage& suit)
{
    if (rank.isNull() || suit.isNull())
        return QImage();
    QImage card(rank.width() + suit.width(), std::max(rank.height(), suit.height()),
                QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.drawImage(0, (card.height() - rank.height()) / 2, rank);
    painter.drawImage(rank.width(), (card.height() - suit.height()) / 2, suit);
    return card;
}

QString CardName(const QString& rank, const QString& suit)
{
    return QStringLiteral("card:") + rank + QLatin1Char('+') + suit;
}

int LineHeight(const QFont& boxFont, const QTextCharFormat& format)
{
    return std::max(8, QFontMetrics(format.font().resolve(boxFont)).height());
}

} // namespace

CChatBox::CChatBox(QWidget* parent) : QTextBrowser(parent)
{
    setOpenExternalLinks(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    connect(CChatModel::GetInstance(), &CChatModel::signal_SmileysChanged, this, &CChatBox::slot_SmileysChanged);
    m_LayoutTimer.setSingleShot(true);
    m_LayoutTimer.setInterval(0);
    connect(&m_LayoutTimer, &QTimer::timeout, this, &CChatBox::LayOutNow);
}

CChatBox::~CChatBox()
{
    // The document outlives this part of the box; its edit is closed
    // without the scroll and fit a shown box needs.
    if (m_bLayoutHeld)
        m_HeldEdit.endEditBlock();
}

void CChatBox::HoldLayout()
{
    if (m_bLayoutHeld)
        return;
    QScrollBar* bar = verticalScrollBar();
    m_iHeldValue = bar->value();
    m_bHeldAtEnd = m_bFollowsEnd && m_iHeldValue == bar->maximum();
    m_HeldEdit = QTextCursor(document());
    m_HeldEdit.beginEditBlock();
    m_bLayoutHeld = true;
    // A pass of events lays the box out once, when it is over. Should one of
    // them turn an event loop of its own (a modal box), the loop's next turn
    // lays it out: a box drawn while it holds its layout shows nothing.
    if (CEventBatch::AtEnd(this, [this] { LayOutNow(); }))
        m_LayoutTimer.start();
}

void CChatBox::EndChange()
{
    if (!CEventBatch::IsOpen())
        LayOutNow();
}

void CChatBox::LayOutNow()
{
    if (!m_bLayoutHeld)
        return;
    m_bLayoutHeld = false;
    m_LayoutTimer.stop();
    // The lines added, laid out alone; then the oldest go in an edit of
    // their own, which moves the kept lines without laying them out anew.
    m_HeldEdit.endEditBlock();
    m_HeldEdit = QTextCursor();
    if (m_iCutBlocks > 0)
        CutBlocks(std::exchange(m_iCutBlocks, 0));
    FitWholeLines();
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(m_bHeldAtEnd ? bar->maximum() : m_iHeldValue);
}

QString CChatBox::ReplaceCardPlaceholders(QString text)
{
    if (!text.contains(QLatin1String("#card")))
        return text;
    return CHandEvaluator::ReplaceCardPlaceholders(text);
}

QString CChatBox::ShownLine(const QString& text)
{
    if (text.size() <= MaxShownLineLength)
        return text;
    int cut = MaxShownLineLength;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

QString CChatBox::ShownPlayerLine(const QString& wholeText)
{
    static const QString linkStart = QStringLiteral("<a href");
    static const QString linkEnd = QStringLiteral("</a>");
    const QString text = ShownLine(wholeText);
    QString shown;
    shown.reserve(text.size());
    int at = 0;
    int end = -2;
    int nextStart = -2;
    while (at < text.size()) {
        if (text.midRef(at, linkStart.size()) == linkStart) {
            if (end != -1 && end < at)
                end = text.indexOf(linkEnd, at);
            if (nextStart != -1 && nextStart <= at)
                nextStart = text.indexOf(linkStart, at + 1);
            if (end >= 0 && (nextStart < 0 || nextStart > end)) {
                at = end + linkEnd.size();
                continue;
            }
        }
        shown.append(text.at(at++));
    }
    return shown;
}

void CChatBox::AddChatMessage(const QString& sender, const QString& wholeText, const QTextCharFormat& format,
                              bool linksAllowed)
{
    HoldLayout();
    const int blocksBefore = GetBlockCount();
    QTextCursor cursor(document());
    // One edit: the box lays its text out once per line, not once per piece.
    // Opened before the move: a cursor moved outside an edit works out its
    // column on the last line, which shaped that line's text again for every
    // line added.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (!document()->isEmpty())
        cursor.insertBlock();
    if (!sender.isEmpty()) {
        QTextCharFormat bold = format;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(sender + QStringLiteral(": "), bold);
    }

    const SPlaceholders& placeholders = UsablePlaceholders();
    const int height = LineHeight(font(), format);
    static const QString linkStart = QStringLiteral("<a href");
    static const QString linkEnd = QStringLiteral("</a>");
    const QString text = ShownLine(wholeText);
    // A rank's picture not yet shown: its suit may follow.
    QString waiting;
    const auto insertPicture = [this, &cursor, height](const QString& name) {
        const QImage picture = document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
        QTextImageFormat image;
        image.setName(name);
        image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        if (!picture.isNull() && picture.height() > 0) {
            image.setHeight(height);
            image.setWidth(double(picture.width()) * height / picture.height());
        }
        cursor.insertImage(image);
    };
    const auto insertWaiting = [&waiting, &insertPicture]() {
        if (!waiting.isEmpty())
            insertPicture(std::exchange(waiting, QString()));
    };
    QString run;
    int at = 0;
    // The next link start after `at` and the next link end from it, each
    // looked up again only once passed: one pass over the line, however
    // many link starts it holds.
    int end = -2;
    int nextStart = -2;
    while (at < text.size()) {
        if (text.midRef(at, linkStart.size()) == linkStart) {
            if (end != -1 && end < at)
                end = text.indexOf(linkEnd, at);
            if (nextStart != -1 && nextStart <= at)
                nextStart = text.indexOf(linkStart, at + 1);
            if (end >= 0 && (nextStart < 0 || nextStart > end)) {
                const QString link = text.mid(at, end + linkEnd.size() - at);
                at = end + linkEnd.size();
                if (!run.isEmpty())
                    insertWaiting();
                InsertRun(cursor, run, format);
                insertWaiting();
                // A player's link goes, text and all.
                if (linksAllowed)
                    InsertLink(cursor, link, format);
                continue;
            }
        }
        run.append(text.at(at++));
        if (!placeholders.strEndings.contains(run.back()))
            continue;
        for (const SPlaceholder& placeholder : placeholders.list) {
            if (!run.endsWith(placeholder.strText))
                continue;
            // A picture that cannot be shown leaves its placeholder as typed.
            QString name = placeholder.smiley.strImagePath;
            if (placeholder.smiley.bAnimated) {
                RegisterGif(placeholder.strText, placeholder.smiley.strImagePath);
                if (!m_hashMovies.value(placeholder.strText))
                    continue;
                name = placeholder.strText;
            } else if (!AddStillPicture(name, height)) {
                continue;
            }
            run.chop(placeholder.strText.size());
            if (!run.isEmpty())
                insertWaiting();
            InsertRun(cursor, run, format);
            if (!waiting.isEmpty() && !placeholder.smiley.bAnimated && IsCardSuit(placeholder.strText)
                && AddCardPicture(waiting, name, height)) {
                insertPicture(CardName(std::exchange(waiting, QString()), name));
                break;
            }
            insertWaiting();
            if (!placeholder.smiley.bAnimated && IsCardRank(placeholder.strText))
                waiting = name;
            else
                insertPicture(name);
            break;
        }
    }
    if (!run.isEmpty())
        insertWaiting();
    InsertRun(cursor, run, format);
    insertWaiting();
    cursor.endEditBlock();
    m_lstLines.append({sender, wholeText, format, linksAllowed, GetBlockCount() - blocksBefore});
    EndChange();
}

void CChatBox::resizeEvent(QResizeEvent* event)
{
    // A new width lays the text out anew: what waits joins it first.
    LayOutNow();
    // A box that showed its last line goes on showing it at its new size.
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = m_bFollowsEnd && bar->value() == bar->maximum();
    QTextBrowser::resizeEvent(event);
    if (atEnd)
        bar->setValue(bar->maximum());
    // The text area's resizes come here too, the fit's own among them: only
    // a new size of the box itself asks for a new fit, once, after the
    // text area and the scroll bar have taken it.
    if (size() == m_FittedSize || m_bFitPending)
        return;
    m_bFitPending = true;
    QTimer::singleShot(0, this, [this] {
        m_bFitPending = false;
        if (m_bLayoutHeld)
            LayOutNow();
        else
            FitWholeLines();
    });
}

int CChatBox::WholeLinesBand() const
{
    // Worked out from the box alone, never from the band in place: the same
    // box and text always give the same band, so applying it settles.
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const int room = viewport()->height() + viewportMargins().top();
    // Where the top edge lies at the end, in whole pixels as the scroll bar
    // counts, without a band.
    const int top = int(std::ceil(layout->documentSize().height())) - room;
    if (top <= 0)
        return 0;
    for (QTextBlock block = document()->lastBlock(); block.isValid(); block = block.previous()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (box.top() > top)
            continue;
        const QTextLayout* lines = block.layout();
        for (int n = 0; lines && n < lines->lineCount(); ++n) {
            const QRectF line = lines->lineAt(n).rect().translated(box.topLeft());
            if (line.bottom() <= top)
                continue;
            if (top - line.top() < 0.5)
                return 0;
            // Less text area, so the next line starts at the top edge.
            const int band = int(std::lround(line.bottom() - top));
            return band < room ? band : 0;
        }
        return 0;
    }
    return 0;
}

void CChatBox::FitWholeLines()
{
    m_FittedSize = size();
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = m_bFollowsEnd && bar->value() == bar->maximum();
    const int band = WholeLinesBand();
    if (band != viewportMargins().top())
        setViewportMargins(0, band, 0, 0);
    if (atEnd)
        bar->setValue(bar->maximum());
}

void CChatBox::InsertRun(QTextCursor& cursor, QString& run, const QTextCharFormat& format)
{
    // Plain text, whatever it looks like: a bare address in a room's line
    // may have come from a nickname.
    if (run.isEmpty())
        return;
    cursor.insertText(ReplaceCardPlaceholders(run), format);
    run.clear();
}

void CChatBox::InsertLink(QTextCursor& cursor, const QString& link, const QTextCharFormat& format)
{
    // Taken apart rather than inserted as markup: the address becomes the
    // anchor, everything between the tags shows as plain text.
    static const QRegularExpression anchor(
        QStringLiteral("^<a href\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))[^>]*>(.*)</a>$"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    const QRegularExpressionMatch match = anchor.match(link);
    if (!match.hasMatch())
        return;
    const QString href = match.captured(1) + match.captured(2) + match.captured(3);
    QString shown = match.captured(4);
    shown.remove(tags);
    if (shown.isEmpty())
        shown = href;
    const QUrl url(href);
    // Only web addresses open in the browser; anything else shows as text.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        cursor.insertText(shown, format);
        return;
    }
    QTextCharFormat linkFormat = format;
    linkFormat.setAnchor(true);
    linkFormat.setAnchorHref(url.toString());
    linkFormat.setFontUnderline(true);
    cursor.insertText(shown, linkFormat);
}

QVariant CChatBox::loadResource(int, const QUrl&)
{
    // The box shows only the pictures it added itself: nothing named in a
    // line or a smiley file is ever opened behind the theme reader's back.
    return QVariant();
}

QImage CChatBox::SmileyPicture(const QString& file, int height)
{
    QImage picture;
    QByteArray bytes;
    CThemeFileReader reader;
    if (height <= 0 || !reader.ReadFile(file, bytes))
        return picture;
    QBuffer buffer(&bytes);
    QImageReader decoder(&buffer);
    const QSize size = decoder.size();
    if (!size.isEmpty() && size.width() <= MaxPictureSide && size.height() <= MaxPictureSide) {
        decoder.setScaledSize(QSize(std::max(1, size.width() * height / size.height()), height));
        picture = decoder.read();
    }
    return picture;
}

int CChatBox::WritePlayerLine(QTextDocument* document, const QString& text, const QTextCharFormat& format,
                              int height)
{
    if (!document)
        return 0;
    // Pictures by file, decoded once per line however often they appear.
    QHash<QString, QImage> pictures;
    const SPlaceholders& placeholders = UsablePlaceholders();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const auto insertRun = [&cursor, &format](QString& run) {
        if (!run.isEmpty())
            cursor.insertText(ReplaceCardPlaceholders(run), format);
        run.clear();
    };
    int written = 0;
    QString run;
    const QString shown = ShownPlayerLine(text);
    for (const QChar c : shown) {
        run.append(c);
        if (!placeholders.strEndings.contains(c))
            continue;
        for (const SPlaceholder& placeholder : placeholders.list) {
            if (!run.endsWith(placeholder.strText))
                continue;
            const QString& file = placeholder.smiley.strImagePath;
            auto picture = pictures.constFind(file);
            if (picture == pictures.cend())
                picture = pictures.insert(file, SmileyPicture(file, height));
            // A picture that cannot be shown leaves its placeholder as typed.
            if (picture->isNull())
                continue;
            run.chop(placeholder.strText.size());
            insertRun(run);
            const QString name = QStringLiteral("smiley:") + file;
            document->addResource(QTextDocument::ImageResource, QUrl(name), *picture);
            QTextImageFormat image;
            image.setName(name);
            image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            image.setWidth(picture->width());
            image.setHeight(picture->height());
            cursor.insertImage(image);
            ++written;
            break;
        }
    }
    insertRun(run);
    cursor.endEditBlock();
    return written;
}

bool CChatBox::AddStillPicture(const QString& name, int height)
{
    // Not asked of the document first: for a name it does not hold, Qt opens
    // the file of that name itself, past the theme reader and its limits,
    // and keeps the full-sized picture in every table's chat.
    const QString key = name + QLatin1Char('@') + QString::number(height);
    QHash<QString, QImage>& pictures = SharedPictures();
    auto cached = pictures.constFind(key);
    if (cached == pictures.cend()) {
        const QImage picture = SmileyPicture(name, height);
        // Once per picture and height: the cache keeps the failure too.
        if (picture.isNull())
            qCWarning(lcChatBox) << "smiley picture not usable:" << name;
        cached = pictures.insert(key, picture);
    }
    if (cached->isNull())
        return false;
    document()->addResource(QTextDocument::ImageResource, QUrl(name), *cached);
    return true;
}

bool CChatBox::AddCardPicture(const QString& rank, const QString& suit, int height)
{
    const QString name = CardName(rank, suit);
    const QString key = name + QLatin1Char('@') + QString::number(height);
    QHash<QString, QImage>& pictures = SharedPictures();
    auto cached = pictures.constFind(key);
    if (cached == pictures.cend()) {
        const QString at = QLatin1Char('@') + QString::number(height);
        cached = pictures.insert(key, CardPicture(pictures.value(rank + at), pictures.value(suit + at)));
    }
    if (cached->isNull())
        return false;
    document()->addResource(QTextDocument::ImageResource, QUrl(name), *cached);
    return true;
}

void CChatBox::RegisterGif(const QString& placeholder, const QString& file)
{
    if (m_hashMovies.contains(placeholder))
        return;
    QByteArray bytes;
    CThemeFileReader reader;
    if (!reader.ReadFile(file, bytes)) {
        // Remembered as dead, so the file is not read again for every line.
        m_hashMovies.insert(placeholder, QPointer<QMovie>());
        return;
    }
    auto* movie = new QMovie(this);
    auto* buffer = new QBuffer(movie);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    movie->setDevice(buffer);
    movie->jumpToFrame(0);
    const QSize size = movie->currentImage().size();
    if (!movie->isValid() || size.isEmpty() || size.width() > MaxPictureSide || size.height() > MaxPictureSide) {
        qCWarning(lcChatBox) << "animated smiley not usable:" << file;
        delete movie;
        m_hashMovies.insert(placeholder, QPointer<QMovie>());
        return;
    }
    movie->setCacheMode(QMovie::CacheAll);
    movie->start();
    m_hashMovies.insert(placeholder, movie);
    connect(movie, &QMovie::frameChanged, this, &CChatBox::slot_AnimateGraphics);
    document()->addResource(QTextDocument::ImageResource, QUrl(placeholder), movie->currentImage());
    setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
}

void CChatBox::Clear()
{
    LayOutNow();
    for (const QPointer<QMovie>& movie : qAsConst(m_hashMovies))
        delete movie.data();
    m_hashMovies.clear();
    m_lstLines.clear();
    clear();
}

int CChatBox::GetBlockCount() const
{
    // Blocks a pass has cut are no longer counted, though still there.
    return (document()->isEmpty() ? 0 : document()->blockCount()) - m_iCutBlocks;
}

bool CChatBox::CutFirstBlocks(int blocks)
{
    int lines = 0;
    int counted = 0;
    while (counted < blocks && lines < m_lstLines.size())
        counted += m_lstLines.at(lines++).iBlocks;
    if (counted != blocks)
        return false;
    if (blocks == 0)
        return true;
    m_lstLines.erase(m_lstLines.begin(), m_lstLines.begin() + lines);
    if (CEventBatch::IsOpen()) {
        // In a pass the oldest lines go when it ends, in an edit of their
        // own: cut in the edit that adds lines at the end, every kept line
        // was laid out anew, a full box's worth for each pass.
        HoldLayout();
        m_iCutBlocks += blocks;
        return true;
    }
    CutBlocks(blocks);
    FitWholeLines();
    return true;
}

void CChatBox::CutBlocks(int blocks)
{
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = m_bFollowsEnd && bar->value() == bar->maximum();
    const int value = bar->value();
    QTextCursor cursor(document());
    const bool all = blocks >= document()->blockCount();
    cursor.movePosition(all ? QTextCursor::End : QTextCursor::NextBlock, QTextCursor::KeepAnchor, all ? 1 : blocks);
    cursor.removeSelectedText();
    // After a cut at the top the layout places the kept lines anew only
    // where it is asked to: asked for the last line, it places them all, as
    // the scroll bar and the fit of whole lines need them.
    const QTextBlock last = document()->lastBlock();
    document()->markContentsDirty(last.position(), last.length());
    bar->setValue(atEnd ? bar->maximum() : value);
}

void CChatBox::ScrollToEnd()
{
    LayOutNow();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void CChatBox::slot_AnimateGraphics(int)
{
    auto* movie = qobject_cast<QMovie*>(sender());
    if (!movie)
        return;
    const QString name = m_hashMovies.key(QPointer<QMovie>(movie));
    if (name.isEmpty())
        return;
    document()->addResource(QTextDocument::ImageResource, QUrl(name), movie->currentImage());
    viewport()->update();
}

void CChatBox::slot_SmileysChanged()
{
    const QList<SMessageData> lines = m_lstLines;
    // The pictures of the smileys before go (every box hears the change).
    SharedPictures().clear();
    Clear();
    for (const SMessageData& line : lines)
        AddChatMessage(line.strSender, line.strText, line.format, line.bLinksAllowed);
}
