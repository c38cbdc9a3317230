/*
 * Holds the dialog's widgets in QPointers, which turn null by themselves when Qt deletes a widget,
 * so the code can test a pointer after the form is gone instead of using a dangling one.
 */
#pragma once

#include "CUiViewController.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// The add-buddy dialog's form: the label, the nickname field, OK and Cancel.
class CAddBuddyViewController : public CUiViewController
{
    Q_OBJECT

public:
    CAddBuddyViewController(QObject* parent, QWidget* parentWidget);
    ~CAddBuddyViewController() override;

    void Init();

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QPointer<QLabel> m_pNickNameLabel;
    QPointer<QPushButton> m_pOK;
    QPointer<QPushButton> m_pCancel;
    QPointer<QLineEdit> m_pNickName;
};
