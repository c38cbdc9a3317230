/*
 * Declares the controller that pairs a box type with a view and reports the answer as a
 * CMessageBox::EButtonID through signal_ButtonClicked. A click comes in as the button's identifier
 * string and a close through WindowCloseEvent, both overrides of the base controller's slots.
 */
#pragma once

#include "CMessageBox.h"
#include "CUiController.h"

#include <QPointer>

class CMessageBoxViewController;

// Type, texts and answers of a message box.
class CMessageBoxController : public CUiController
{
    Q_OBJECT

public:
    CMessageBoxController(QObject* parent, CMessageBox::EMessageBoxType type, const CTranslationItem& title,
                          const CTranslationItem& text, Qt::Alignment alignment, QWidget* parentWidget,
                          Qt::WindowModality modality);
    ~CMessageBoxController() override;

    CMessageBoxViewController* GetMessageBoxView() const;
    CMessageBox::EMessageBoxType GetType() const { return m_Type; }

    // The answer a closed window gives for a box type.
    static CMessageBox::EButtonID CloseAnswer(CMessageBox::EMessageBoxType type);

signals:
    void signal_ButtonClicked(CMessageBox::EButtonID buttonID);

protected slots:
    void UpdateElements() override;
    void WindowCloseEvent() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;

private:
    // Turns null by itself when the view is destroyed, so test it before use.
    QPointer<CMessageBoxViewController> m_pMessageBoxView;
    CMessageBox::EMessageBoxType m_Type;
    Qt::Alignment m_Alignment;
};
