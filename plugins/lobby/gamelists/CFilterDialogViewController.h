#pragma once

#include "CUiViewController.h"

#include <QHash>
#include <QPointer>
#include <QString>

// The view of the lobby's filter panel (form "filter"): holds the widgets
// its controller addresses by name, passes their user signals on with the
// name, and applies the controller's commands with its own signals blocked,
// so a command never comes back as a user change.
class CFilterDialogViewController : public CUiViewController
{
    Q_OBJECT

public:
    static constexpr int PresetButtons = 5;

    explicit CFilterDialogViewController(QObject* parent, QWidget* host = nullptr);
    ~CFilterDialogViewController() override;

    bool Init();
    // The held widget of that exact name, or null (missing or gone).
    QWidget* Held(const QString& name) const;
    // The preset button 1 to 5, or null.
    QWidget* PresetButton(int n) const;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem) override;

protected:
    void SetWidget(QWidget* widget) override;

private:
    QHash<QString, QPointer<QWidget>> m_Widgets;
    QPointer<QWidget> m_apPresets[PresetButtons];
};
