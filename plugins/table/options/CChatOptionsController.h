#pragma once

#include "CChatModel.h"
#include "CUiController.h"

#include <QPointer>

class CChatOptionsViewController;

// Which chat lines the table chats show and whether card suits show as
// words: a copy of the chat model's options, written to it on Apply.
class CChatOptionsController : public CUiController
{
    Q_OBJECT

public:
    explicit CChatOptionsController(QObject* parent);
    ~CChatOptionsController() override;

    void Apply();
    CChatModel::SSettings GetWorkingCopy() const { return m_Options; }

protected slots:
    void UpdateElements() override;

public slots:
    void slot_CheckBoxChangedState(QString identifier, int state) override;
    void slot_RadioButtonToggled(QString identifier, bool checked) override;

private:
    void Init();
    void LoadOptions();

    bool m_bPlayerChatOff = false;
    bool m_bObserverChatOff = false;
    CChatModel::SSettings m_Options;
    QPointer<CChatOptionsViewController> m_pView;
    bool m_bChanged = false;
};
