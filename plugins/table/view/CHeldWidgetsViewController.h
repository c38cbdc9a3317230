#pragma once

#include "CUiViewController.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTextBrowser>

#include <functional>

// A table window's view that holds named widgets of its form: each new
// form's are looked up and kept, a held widget is found again by its object
// name, and a property the controller sets for one of them lands on it.
class CHeldWidgetsViewController : public CUiViewController
{
    Q_OBJECT

public:
    using CUiViewController::CUiViewController;

    // A widget of the current form the view holds, by object name; null
    // when the form lacks it.
    QWidget* GetHeldWidget(const QString& name) const;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    // One widget to hold: the member that keeps it and its name in the form.
    class CHeld
    {
    public:
        template <class Widget>
        CHeld(QPointer<Widget>& member, const char* name)
            : m_Look([&member, name](QWidget* form) -> QWidget* {
                  member = Find(form, QLatin1String(name), static_cast<Widget*>(nullptr));
                  return member;
              })
        {}

    private:
        friend class CHeldWidgetsViewController;
        std::function<QWidget*(QWidget* form)> m_Look;
    };

    // Forgets the last form's widgets and holds those of `form` named in
    // `held`; a member is null where the form lacks its widget.
    void HoldWidgets(QWidget* form, const QList<CHeld>& held);
    // A widget the view made itself, held as well until the next form.
    void HoldWidget(QWidget* widget);

private:
    // The form's widget of that name and kind, through the base's look-ups.
    static QPushButton* Find(QWidget* form, const QString& name, QPushButton*) { return GetPushButton(form, name); }
    static QLabel* Find(QWidget* form, const QString& name, QLabel*) { return GetLabel(form, name); }
    static QFrame* Find(QWidget* form, const QString& name, QFrame*) { return GetFrame(form, name); }
    static QLineEdit* Find(QWidget* form, const QString& name, QLineEdit*) { return GetLineEdit(form, name); }
    static QComboBox* Find(QWidget* form, const QString& name, QComboBox*) { return GetComboBox(form, name); }
    static QTextBrowser* Find(QWidget* form, const QString& name, QTextBrowser*) { return GetTextBrowser(form, name); }

    QList<QPointer<QWidget>> m_lstHeld;
};
