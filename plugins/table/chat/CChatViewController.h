#pragma once

#include "CChatBox.h"
#include "CUiViewController.h"

#include <QPointer>

#include <QLineEdit>
#include <QPushButton>

// The chat window's widgets: the themed form of the component "chatdialog"
// with the chat box "TB_Chat", the input "LE_Input" and "PB_Send".
class CChatViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CChatViewController(QObject* parent);
    ~CChatViewController() override;

    void Init();

    CChatBox* GetChatBox() const { return m_pChatBox; }
    QLineEdit* GetInput() const { return m_pInput; }
    QPushButton* GetSendButton() const { return m_pSend; }

public slots:
    // The controller's texts and states reach the input and the send button.
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QPointer<CChatBox> m_pChatBox;
    QPointer<QLineEdit> m_pInput;
    QPointer<QPushButton> m_pSend;
};
