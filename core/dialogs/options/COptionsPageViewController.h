#pragma once

#include "CUiViewController.h"

#include <QList>
#include <QPointer>

// The view of an options page. Its themed widget lives inside the options
// dialog, so it gets no window flags and no title bar; the widgets that take
// commands by name are kept as the form binds them.
class COptionsPageViewController : public CUiViewController
{
    Q_OBJECT

public:
    // Builds the general theme's component `component`, with the built-in
    // form "res/ui/<component>.ui" as fallback.
    COptionsPageViewController(QObject* parent, const QString& component);
    ~COptionsPageViewController() override;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void ClearBound() { m_lstBound.clear(); }
    void Bind(QWidget* widget) { m_lstBound.append(widget); }
    QWidget* Bound(const QString& identifier) const;
    // Binds the form's check box `name` and forwards its state changes.
    void BindCheckBox(QWidget* form, const QString& name);

private:
    QList<QPointer<QWidget>> m_lstBound;
};
