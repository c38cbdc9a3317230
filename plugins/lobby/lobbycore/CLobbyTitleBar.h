#pragma once

#include "CTitleBar.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

// The lobby windows' title bar: the window buttons, a news button and the
// casino clock with its time zone, in the current language.
class CLobbyTitleBar : public CTitleBar
{
    Q_OBJECT

public:
    CLobbyTitleBar();
    ~CLobbyTitleBar() override;

public slots:
    void CreateLayout() override;
    void Update() override;

    void slot_NewsClicked();
    void slot_TimeZoneChanged();
    void slot_TimeStringChanged(QString text);
    void slot_TranslationChanged();

private:
    QPointer<QPushButton> m_pNews;
    QPointer<QFrame> m_pTime;
    QPointer<QLabel> m_pTimeHeader;
    QPointer<QFrame> m_pTimeValue;
    QPointer<QLabel> m_pTimeValueLabel;
    QPointer<QLabel> m_pTimeGMT;
};
