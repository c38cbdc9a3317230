/*
 * Declares the view of the general options page, which adds two combo boxes, filled by name, to
 * the widgets bound by its base class.
 */
#pragma once

#include "COptionsPageViewController.h"

#include <QComboBox>
#include <QPointer>

// The widgets of the general options page.
class CGeneralOptionsDialogViewController : public COptionsPageViewController
{
    Q_OBJECT

public:
    explicit CGeneralOptionsDialogViewController(QObject* parent);
    ~CGeneralOptionsDialogViewController() override;

public slots:
    void slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    // Null until SetWidget finds the box, and null again once it is deleted.
    QPointer<QComboBox> m_pLanguage;
    QPointer<QComboBox> m_pTimezone;
};
