#pragma once

#include "CSceneTextItem.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <memory>

class QTextDocument;

// The text of a seat's speech bubble: a player's line as the chat box shows
// it, the smiley set's placeholders as the same pictures, never a link. A
// line without pictures is drawn as any layout text.
class CChatBubbleText : public CSceneTextItem
{
public:
    CChatBubbleText();
    ~CChatBubbleText() override;

    // The pictures of the line as last drawn; 0 when it is plain text.
    int GetPictureCount() const { return m_iPictures; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // Lays the line out in the box, in smaller type down to the scene's
    // smallest while it is too tall.
    void Build(const QString& text, const QRectF& box);

    std::unique_ptr<QTextDocument> m_pDocument;
    QString m_strBuiltText;
    QSizeF m_BuiltSize;
    QFont m_BuiltFont;
    int m_iPictures = 0;
};
