#pragma once

#include "CUiViewController.h"

#include <QPointer>
#include <QString>

class QLabel;

// A buddy entry's form; the window puts its top-level widget into its list.
class CBuddyViewController : public CUiViewController
{
    Q_OBJECT

public:
    CBuddyViewController(QObject* parent, const QString& nickname);
    ~CBuddyViewController() override;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_StatusOnline(bool online);

protected:
    void SetWidget(QWidget* form) override;

private:
    void ShowStatus();

    QString m_strNickname;
    bool m_bOnline = false;
    QPointer<QLabel> m_pNick;
    QPointer<QLabel> m_pStatusOnline;
    QPointer<QLabel> m_pStatusOffline;
};
