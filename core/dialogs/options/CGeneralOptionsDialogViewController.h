#pragma once

#include "CUiViewController.h"

#include <QComboBox>
#include <QPointer>

// The widgets of the general options page.
class CGeneralOptionsDialogViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CGeneralOptionsDialogViewController(QObject* parent);
    ~CGeneralOptionsDialogViewController() override;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QWidget* Find(const QString& identifier) const;

    QPointer<QComboBox> m_pLanguage;
    QPointer<QComboBox> m_pTimezone;
    // The labels, check boxes, frame, group box and radio buttons that take
    // commands by name.
    QList<QPointer<QWidget>> m_lstWidgets;
};
