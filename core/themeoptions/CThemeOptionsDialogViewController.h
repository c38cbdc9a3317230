/*
 * Gives the theme option dialog typed access to its form and takes the controller's changes
 * through slots. SetWidget fills the pointers, and the slots work on them afterwards.
 */
#pragma once

#include "CUiViewController.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

// The widgets of a theme option page.
class CThemeOptionsDialogViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CThemeOptionsDialogViewController(QObject* parent);
    ~CThemeOptionsDialogViewController() override;

    void Init();

    // Null until SetWidget has found the combo box, and again once that widget is destroyed.
    QComboBox* GetThemesBox() const { return m_pThemes; }
    QLabel* GetPreview() const { return m_pPreview; }

public slots:
    void slot_ChangePreview(QString path);
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QWidget* Find(const QString& identifier) const;

    // The widgets belong to the form; QPointer turns null when one is deleted, so Find skips it
    // instead of reading freed memory.
    QPointer<QComboBox> m_pThemes;
    QPointer<QLabel> m_pSelectTheme;
    QPointer<QLabel> m_pDescription;
    QPointer<QLabel> m_pPreview;
    QPointer<QLabel> m_pPreviewDescription;
    QPointer<QFrame> m_pPreviewDescriptionFrame;
    QPointer<QPushButton> m_pPrevious;
    QPointer<QPushButton> m_pNext;
};
