#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSize>

// One tile of the theme preview window: a checkable button with the theme's
// preview picture and title. A click reports the tile's theme id.
class CThemePreview : public QPushButton
{
    Q_OBJECT

public:
    static const QSize sizePreview;

    CThemePreview(int id, const QString& title, const QString& imagePath, QWidget* parent);

    void SetData(int id, const QString& title, const QString& imagePath);
    int GetID() const { return m_iID; }
    QString GetTitle() const;

    // The tiles' order: by title in lower case, by character codes.
    static bool SortThemes(const CThemePreview* a, const CThemePreview* b);

signals:
    void signal_Pressed(int id);

public slots:
    void slot_Pressed();

private:
    int m_iID = -1;
    QPointer<QLabel> m_pPreview;
    QPointer<QLabel> m_pTitle;
};
