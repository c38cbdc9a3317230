#pragma once

#include "CUiViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

// The themed form of one of the table's own dialogs, with the widgets the
// dialog works with held by name and kind: bound again whenever the theme
// gives a new form, their signals relayed to the controller under their
// object names, property commands carried out on them. Any widget may be
// missing from a theme's form.
class CDialogFormView : public CUiViewController
{
    Q_OBJECT

public:
    enum EKind { Label, Button, CheckBox, GroupBox, Frame, Radio, Combo, LineEdit };
    struct SEntry
    {
        const char* name;
        EKind kind;
    };

    ~CDialogFormView() override;

    // The base's set-up, then the general theme's title bar.
    void Init();
    // The bound widget of that name; null when the form lacks it.
    QWidget* Widget(const QString& name) const;
    bool Holds(const QString& name) const;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    // `entries` outlives the view (a table of the derived class's file).
    // With plainLabels the labels never read their text as markup: they
    // carry the server's names and amounts.
    CDialogFormView(QObject* parent, QWidget* parentWidget, Qt::WindowFlags flags, Qt::WindowModality modality,
                    const SEntry* entries, int count, bool plainLabels);
    template <int N>
    CDialogFormView(QObject* parent, QWidget* parentWidget, Qt::WindowFlags flags, Qt::WindowModality modality,
                    const SEntry (&entries)[N], bool plainLabels)
        : CDialogFormView(parent, parentWidget, flags, modality, entries, N, plainLabels)
    {
    }

    // The general theme's component, with the compiled-in form (a path
    // under res/ui/) where the theme has none.
    void CreateForm(const QString& component, const QString& builtInForm);
    void SetWidget(QWidget* form) override;

private:
    int IndexOf(const QString& name) const;

    const SEntry* m_pEntries;
    int m_iCount;
    bool m_bPlainLabels;
    QList<QPointer<QWidget>> m_lstWidgets;
};
