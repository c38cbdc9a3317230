/*
 * Joins a dialog's logic to the widgets of a form through objectName strings, so that the logic
 * needs no widget pointers. User actions enter through slots that take the arguments of Qt's own
 * widget signals, and leave through signals that add an identifier. Commands go the other way:
 * slots such as slot_SetProperty take an identifier and a value. The form and its style sheet are
 * held as current values, and a change of either has its own signal. Parent widget, flags and
 * modality are kept beside them for the window.
 */
#pragma once

#include "CCssStyle.h"
#include "CCustomWindowHelper.h"
#include "CEvent.h"
#include "CUiBuilder.h"
#include "ListModelPointer.h"
#include "morvik_global.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

class CDynamicWidget;
class CThemeContainer;
class CTitleBar;
class QCheckBox;
class QComboBox;
class QDockWidget;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// Owns a window's dynamic widget, finds the widgets of the current form by
// objectName, relays their signals with that name to the controller and
// carries out the controller's commands.
class MORVIK_EXPORT CUiViewController : public QObject
{
    Q_OBJECT

public:
    // The flags and the modality are given here and have no setter in this class, while
    // SetParentWidget can replace the parent widget later. The two parents are separate: the
    // QObject parent deletes the controller along with itself, the widget parent concerns the
    // window.
    CUiViewController(QObject* parent, QWidget* parentWidget, Qt::WindowFlags flags = Qt::WindowFlags(),
                      Qt::WindowModality modality = Qt::NonModal);
    ~CUiViewController() override;

    // compiledFallback: the fallback form compiled into the program (see
    // CUiManager::SetCompiledFallback).
    void CreateWidget(CThemeContainer* container, const QString& componentName, const QString& uiPath,
                      CUiBuilder::FormFactory compiledFallback = nullptr);
    void Init();
    // The result is a plain pointer that does not turn null when the widget is destroyed, so fetch
    // it again instead of keeping it.
    CDynamicWidget* GetDynamicWidget() const;
    void SetWindowTitle(const QString& title);
    void SetParentWidget(QWidget* parent);
    void SetProperty(QWidget* widget, const char* name, QVariant value);
    void SetComboBoxEntries(QComboBox* box, const QList<QString>& values, int selected);
    void UseCustomWindow(CTitleBar* titleBar, const QString& name = QString(), QWidget* centre = nullptr,
                         bool flag = false);
    void SetScreenPosition(Qt::Alignment alignment, QWidget* relativeTo);
    // Returns the member itself, not a copy: changes made through the reference act on this
    // controller's helper, and the reference is valid only as long as the controller lives.
    CCustomWindowHelper& GetWindow() { return m_Window; }

    // The getters are static and take the form to search, so they need no controller and also work
    // on a form that is not the current one.
    static QPushButton* GetPushButton(QWidget* form, const QString& objectName);
    static QLabel* GetLabel(QWidget* form, const QString& objectName);
    static QProgressBar* GetProgressBar(QWidget* form, const QString& objectName);
    static QFrame* GetFrame(QWidget* form, const QString& objectName);
    static QScrollArea* GetScrollArea(QWidget* form, const QString& objectName);
    static QWidget* GetWidget(QWidget* form, const QString& objectName);
    static QTabWidget* GetTabWidget(QWidget* form, const QString& objectName);
    static QCheckBox* GetCheckBox(QWidget* form, const QString& objectName);
    static QComboBox* GetComboBox(QWidget* form, const QString& objectName);
    static QGroupBox* GetGroupBox(QWidget* form, const QString& objectName);
    static QStackedWidget* GetStackedWidget(QWidget* form, const QString& objectName);
    static QDockWidget* GetDockWidget(QWidget* form, const QString& objectName);
    static QSlider* GetSlider(QWidget* form, const QString& objectName);
    static QRadioButton* GetRadioButton(QWidget* form, const QString& objectName);
    static QLineEdit* GetLineEdit(QWidget* form, const QString& objectName);
    static QTreeWidget* GetTreeWidget(QWidget* form, const QString& objectName);
    static QTextEdit* GetTextEdit(QWidget* form, const QString& objectName);
    static QTextBrowser* GetTextBrowser(QWidget* form, const QString& objectName);
    static QListView* GetListView(QWidget* form, const QString& objectName);
    static QListWidget* GetListWidget(QWidget* form, const QString& objectName);
    // A layout is not a QWidget, but it is a QObject with an objectName, so it can be looked up by
    // name as well.
    static QGridLayout* GetGridLayout(QWidget* form, const QString& objectName);

protected:
    // Both setters are virtual so that a subclass can react to a new style or form. Widget
    // pointers taken from an earlier form may be stale by then.
    virtual void SetCssStyle(CCssStyle* style);
    virtual void SetWidget(QWidget* form);

signals:
    void signal_UiChanged(QWidget* widget);
    void signal_CssChanged(CCssStyle* style);
    void signal_PushButtonClicked(QString identifier);
    void signal_RadioButtonToggled(QString identifier, bool checked);
    void signal_LineEditChanged(QString identifier, QString text);
    void signal_LineEditEnterPressed(QString identifier);
    void signal_CheckBoxStateChanged(QString identifier, int state);
    void signal_SliderValueChanged(QString identifier, quint32 value);
    void signal_ListWidgetSelectionChanged(QString identifier, int row);
    void signal_TableViewClicked(QString identifier, quint32 itemID);
    void signal_TableViewDoubleClicked(QString identifier, quint32 itemID);
    void signal_ComboBoxIndexChanged(QString identifier, int index);
    void signal_GroupBoxToggled(QString identifier, bool on);
    void signal_DockLocationChanged(QString identifier, Qt::DockWidgetArea area);
    void signal_DockTopLevelChanged(QString identifier, bool topLevel);
    void signal_CloseRequested();
    void signal_SortingColumnChanged(QString identifier, int col, Qt::SortOrder order);
    void signal_TabWidgetIndexChanged(QString identifier, int index);

public slots:
    // The relaying slots get no widget argument, though their signals carry a name. That name has
    // to come from the widget that sent the signal, which a direct call does not have.
    void slot_PushButtonClicked();
    void slot_RadioButtonToggled(bool checked);
    void slot_GroupBoxToggled(bool on);
    void slot_DockLocationChanged(Qt::DockWidgetArea area);
    void slot_DockTopLevelChanged(bool topLevel);
    void slot_LineEditChanged(QString text);
    void slot_LineEditEnterPressed();
    void slot_ComboBoxIndexChanged(int index);
    void slot_CheckBoxChangedState(int state);
    void slot_SliderValueChanged(int value);
    // The row that the matching signal carries is not among the arguments either, so it has to be
    // read from the list itself.
    void slot_ListWidgetSelectionChanged();
    virtual void slot_ShowWindow(bool visible);
    void slot_PopupWindow();
    void slot_SetTitle(QString title);
    void slot_ShowFullscreen(bool fullscreen);
    void slot_Resize(QSize size);
    void slot_SortingColumnChanged(int col, Qt::SortOrder order);
    void slot_TabWidgetIndexChanged(int index);
    virtual void slot_SetSortingColumn(QString identifier, int col, Qt::SortOrder order);
    // The property name is a bare pointer, so its characters must stay valid until the slot has
    // run; a string literal does.
    virtual void slot_SetProperty(QString identifier, const char* name, QVariant value);
    virtual void slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem);
    virtual void slot_SetListWidgetEntries(QString identifier, QList<QString> values, int selectedItem);
    virtual void slot_TreeViewItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    // Qt's meta-type system needs the full type behind a pointer parameter unless the pointer is
    // declared opaque, so ListModelPointer.h must stay included above this class.
    virtual void slot_SetListViewModel(const QString& identifier, CListModel* model);
    virtual void slot_ForwardEvent(CEvent e);

private slots:
    void slot_CssChanged(CCssStyle* style);
    void slot_UiChanged(QWidget* widget);

private:
    // A QPointer turns null when the widget is destroyed elsewhere, for instance by its Qt parent,
    // but deletes nothing itself.
    QPointer<CDynamicWidget> m_pDynamicWidget;
    CCustomWindowHelper m_Window;
    // Null until a style is set. This is a raw pointer, so unlike its QPointer neighbours it does
    // not notice when the style is destroyed.
    CCssStyle* m_pCurrentCss = nullptr;
    QPointer<QWidget> m_pCurrentWidget;
    QPointer<QWidget> m_pParentWidget;
    Qt::WindowFlags m_WindowFlags;
    // A plain enum has no initial value of its own, so each constructor must set this one.
    Qt::WindowModality m_WindowModality;
};
