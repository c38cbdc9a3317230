#pragma once

#include "CUiViewController.h"

#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;

// The widgets of a message box's form: its six buttons, the text label and
// the frame around it. Any of them may be missing from a theme's form.
class CMessageBoxViewController : public CUiViewController
{
    Q_OBJECT

public:
    CMessageBoxViewController(QObject* parent, QWidget* parentWidget, Qt::WindowModality modality);
    ~CMessageBoxViewController() override;

    void Init();

    QPushButton* GetButton(const QString& objectName) const;
    QLabel* GetTextLabel() const;

public slots:
    void slot_ShowWindow(bool visible) override;
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QList<QPointer<QPushButton>> m_lstButtons;
    QPointer<QLabel> m_pText;
    QPointer<QFrame> m_pTextFrame;
};
