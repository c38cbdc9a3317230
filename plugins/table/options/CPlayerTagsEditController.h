#pragma once

#include "CMessageBox.h"
#include "CUiController.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>

class CPlayerTagsEditViewController;

// Names and colours of the ten player tags, as working copies until Apply;
// restoring the defaults goes to the tagging model at once, after a question.
class CPlayerTagsEditController : public CUiController
{
    Q_OBJECT

public:
    static constexpr int TagCount = 10;

    explicit CPlayerTagsEditController(QObject* parent);
    ~CPlayerTagsEditController() override;

    void Apply();
    QColor GetWorkingColor(int tag) const;
    QString GetWorkingName(int tag) const;
    bool IsChanged() const { return m_bChanged; }
    // A name as the page keeps it: plain text on one line, at most 30 characters.
    static QString CleanName(const QString& name);

signals:
    void signal_SetPushButtonIcon(QString identifier, QIcon icon);

protected slots:
    void UpdateElements() override;
    void ChangeTranslation() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_LineEditChanged(QString identifier, QString text) override;
    void slot_PlayerTagsChanged();
    void slot_RestoreDefaultDecision(CMessageBox::EButtonID button);

private slots:
    void slot_LoginStateChanged(bool loggedIn);

private:
    void Init();
    void LoadPlayerTags();
    void ChooseColor(int tag);
    // The tag number after `prefix`; 0 when there is none from 1 to 10.
    static int TagNumber(const QString& identifier, const QString& prefix);

    QPointer<CPlayerTagsEditViewController> m_pView;
    QColor m_Colors[TagCount + 1];
    QString m_strNames[TagCount + 1];
    bool m_bChanged = false;
};
