/*
 * Stands between a controller, which knows only names, and the form with its widgets. CreateWidget
 * builds the form's holder and hands it to m_Window; it has to run before Init, which otherwise
 * does nothing. A new form arrives in slot_UiChanged and goes to SetWidget, an empty hook where a
 * derived class can fetch widgets with the Get functions and connect them to the slots below.
 * Those slots add the sender's objectName and emit the signal the controller hears. Commands come
 * the other way; those for single widgets are empty here.
 */
#include "CUiViewController.h"

#include "CCustomWindow.h"
#include "CDynamicWidget.h"
#include "CScreenPositionHelper.h"
#include "CThemeContainer.h"
#include "CTitleBar.h"
#include "GlobalsHelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>

namespace {
// Searches the whole tree below the form and returns the first widget of that type and name, or
// null. The lookup also changes the widget: it no longer opens a context menu of its own and
// leaves such events to its parent.
template <typename T> T* Find(QWidget* form, const QString& objectName)
{
    if (!form)
        return nullptr;
    T* pWidget = form->findChild<T*>(objectName);
    if (pWidget)
        pWidget->setContextMenuPolicy(Qt::NoContextMenu);
    return pWidget;
}
} // namespace

CUiViewController::CUiViewController(QObject* parent, QWidget* parentWidget, Qt::WindowFlags flags,
                                     Qt::WindowModality modality)
    : QObject(parent), m_pParentWidget(parentWidget), m_WindowFlags(flags), m_WindowModality(modality)
{}

CUiViewController::~CUiViewController()
{
    // The form belongs to this object even if it has a parent widget; once that parent has deleted
    // it, the QPointer is null and nothing is left to do.
    delete m_pDynamicWidget.data();
}

void CUiViewController::CreateWidget(CThemeContainer* container, const QString& componentName, const QString& uiPath,
                                     CUiBuilder::FormFactory compiledFallback)
{
    m_pDynamicWidget =
        new CDynamicWidget(container, componentName, uiPath, m_pParentWidget, m_WindowFlags, m_WindowModality);
    m_pDynamicWidget->SetCompiledFallback(compiledFallback);
    m_Window.SetCenter(m_pDynamicWidget);

    // A theme named dark and a component login give dark-login; without a container it is -login.
    // It stands until a title is sent.
    const QString title = (container ? container->GetThemeName() : QString()) + QLatin1Char('-') + componentName;
    m_pDynamicWidget->setWindowTitle(title);
    if (QWidget* pCustom = m_Window.GetCustomWindow())
        pCustom->setWindowTitle(title);

    connect(m_pDynamicWidget, &CDynamicWidget::signal_CssChanged, this, &CUiViewController::slot_CssChanged);
    connect(m_pDynamicWidget, &CDynamicWidget::signal_UiChanged, this, &CUiViewController::slot_UiChanged);
    connect(m_pDynamicWidget, &CDynamicWidget::signal_CloseRequested, this, &CUiViewController::signal_CloseRequested);
    // Whichever of the two goes first takes the other along, by deleteLater so that it happens
    // back in the event loop.
    connect(this, &QObject::destroyed, m_pDynamicWidget, &QObject::deleteLater);
    connect(m_pDynamicWidget, &QObject::destroyed, this, &QObject::deleteLater);
}

void CUiViewController::Init()
{
    if (m_pDynamicWidget)
        m_pDynamicWidget->Init();
}

CDynamicWidget* CUiViewController::GetDynamicWidget() const
{
    return m_pDynamicWidget;
}

void CUiViewController::SetWindowTitle(const QString& title)
{
    slot_SetTitle(title);
}

void CUiViewController::SetParentWidget(QWidget* parent)
{
    // Stored before the check, so a parent set before CreateWidget is used when the form is made.
    m_pParentWidget = parent;
    if (!m_pDynamicWidget)
        return;
    QWidget* pWindow = m_Window.GetWidget();
    // Given a parent but no flags, setParent would turn the window into a child drawn inside that
    // parent. The call also hides the window, so it needs showing again.
    if (pWindow)
        pWindow->setParent(parent, pWindow->windowFlags());
}

// For a button, "Save & Exit" is set as "Save && Exit", which Qt draws with one ampersand. The
// text of a QLabel is left as it is.
void CUiViewController::SetProperty(QWidget* widget, const char* name, QVariant value)
{
    if (!widget)
        return;
    // Texts come from translations and the server, never with a shortcut
    // marker: an "&" on a button or group box is shown as it stands.
    if (value.type() == QVariant::String
        && ((qstrcmp(name, "text") == 0 && qobject_cast<QAbstractButton*>(widget))
            || (qstrcmp(name, "title") == 0 && qobject_cast<QGroupBox*>(widget))))
        value = value.toString().replace(QLatin1Char('&'), QLatin1String("&&"));
    widget->setProperty(name, value);
}

void CUiViewController::SetComboBoxEntries(QComboBox* box, const QList<QString>& values, int selected)
{
    if (!box)
        return;
    // Signals are blocked so that filling the box is not reported to the controller as a choice of
    // the user. The earlier state is put back at the end, so a caller's own block stays in force.
    const bool wasBlocked = box->blockSignals(true);
    box->clear();
    if (!values.isEmpty()) {
        box->addItems(values);
        // addItems on an empty box selects the first entry, so no selection has to be set as -1.
        // With three entries, 2 selects the last, while 3 and -1 leave nothing selected.
        box->setCurrentIndex(selected >= 0 && selected < values.size() ? selected : -1);
    }
    box->blockSignals(wasBlocked);
}

void CUiViewController::UseCustomWindow(CTitleBar* titleBar, const QString& name, QWidget* centre, bool flag)
{
    m_Window.SetCenter(centre ? centre : m_pDynamicWidget.data());
    m_Window.UseCustomWindow(titleBar, m_pDynamicWidget ? m_pDynamicWidget->GetScreenPositionHelper() : nullptr, name,
                             flag);
}

// Three places can hold the position: a centre that wraps the form, a custom window, or the form.
// The first that applies is used; a wrapping centre without a helper falls through to the form.
void CUiViewController::SetScreenPosition(Qt::Alignment alignment, QWidget* relativeTo)
{
    // A centre that wraps the form is placed by its own keeper.
    QWidget* pCentre = m_Window.GetWidget();
    if (pCentre && pCentre != m_pDynamicWidget.data() && !m_Window.GetCustomWindow()) {
        // Direct children only, so that a helper deeper inside is not taken for the centre's.
        // CScreenPositionHelper is built without a parent, so the centre's helper is found only
        // after it has been made the centre's child.
        if (auto* pPlace = pCentre->findChild<CScreenPositionHelper*>(QString(), Qt::FindDirectChildrenOnly)) {
            pPlace->SetScreenPosition(alignment, relativeTo);
            return;
        }
    }
    if (CCustomWindow* pCustom = qobject_cast<CCustomWindow*>(m_Window.GetCustomWindow()))
        pCustom->GetScreenPositionHelper()->SetScreenPosition(alignment, relativeTo);
    else if (m_pDynamicWidget)
        m_pDynamicWidget->GetScreenPositionHelper()->SetScreenPosition(alignment, relativeTo);
}

QPushButton* CUiViewController::GetPushButton(QWidget* form, const QString& objectName)
{
    QPushButton* pButton = Find<QPushButton>(form, objectName);
    // Layouts then place the button by its full rectangle and ignore the margins that a style such
    // as the macOS one reports.
    if (pButton)
        pButton->setAttribute(Qt::WA_LayoutUsesWidgetRect, true);
    return pButton;
}

QLabel* CUiViewController::GetLabel(QWidget* form, const QString& objectName)
{
    return Find<QLabel>(form, objectName);
}

QProgressBar* CUiViewController::GetProgressBar(QWidget* form, const QString& objectName)
{
    return Find<QProgressBar>(form, objectName);
}

QFrame* CUiViewController::GetFrame(QWidget* form, const QString& objectName)
{
    return Find<QFrame>(form, objectName);
}

QScrollArea* CUiViewController::GetScrollArea(QWidget* form, const QString& objectName)
{
    return Find<QScrollArea>(form, objectName);
}

QWidget* CUiViewController::GetWidget(QWidget* form, const QString& objectName)
{
    return Find<QWidget>(form, objectName);
}

QTabWidget* CUiViewController::GetTabWidget(QWidget* form, const QString& objectName)
{
    return Find<QTabWidget>(form, objectName);
}

QCheckBox* CUiViewController::GetCheckBox(QWidget* form, const QString& objectName)
{
    return Find<QCheckBox>(form, objectName);
}

QComboBox* CUiViewController::GetComboBox(QWidget* form, const QString& objectName)
{
    return Find<QComboBox>(form, objectName);
}

QGroupBox* CUiViewController::GetGroupBox(QWidget* form, const QString& objectName)
{
    return Find<QGroupBox>(form, objectName);
}

QStackedWidget* CUiViewController::GetStackedWidget(QWidget* form, const QString& objectName)
{
    return Find<QStackedWidget>(form, objectName);
}

QDockWidget* CUiViewController::GetDockWidget(QWidget* form, const QString& objectName)
{
    return Find<QDockWidget>(form, objectName);
}

QSlider* CUiViewController::GetSlider(QWidget* form, const QString& objectName)
{
    return Find<QSlider>(form, objectName);
}

QRadioButton* CUiViewController::GetRadioButton(QWidget* form, const QString& objectName)
{
    return Find<QRadioButton>(form, objectName);
}

QLineEdit* CUiViewController::GetLineEdit(QWidget* form, const QString& objectName)
{
    QLineEdit* pEdit = Find<QLineEdit>(form, objectName);
    // Turns off the macOS focus ring; other platforms ignore the attribute.
    if (pEdit)
        pEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    return pEdit;
}

QTreeWidget* CUiViewController::GetTreeWidget(QWidget* form, const QString& objectName)
{
    QTreeWidget* pTree = Find<QTreeWidget>(form, objectName);
    if (pTree)
        pTree->setAttribute(Qt::WA_MacShowFocusRect, false);
    return pTree;
}

QTextEdit* CUiViewController::GetTextEdit(QWidget* form, const QString& objectName)
{
    // The scroll bars are widgets with a context menu of their own, which Find does not switch
    // off.
    QTextEdit* pEdit = Find<QTextEdit>(form, objectName);
    if (pEdit) {
        pEdit->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        pEdit->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    }
    return pEdit;
}

QTextBrowser* CUiViewController::GetTextBrowser(QWidget* form, const QString& objectName)
{
    QTextBrowser* pBrowser = Find<QTextBrowser>(form, objectName);
    if (pBrowser) {
        pBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        pBrowser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    }
    return pBrowser;
}

QListView* CUiViewController::GetListView(QWidget* form, const QString& objectName)
{
    QListView* pView = Find<QListView>(form, objectName);
    if (pView)
        pView->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    return pView;
}

QListWidget* CUiViewController::GetListWidget(QWidget* form, const QString& objectName)
{
    QListWidget* pList = Find<QListWidget>(form, objectName);
    if (pList)
        pList->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    return pList;
}

QGridLayout* CUiViewController::GetGridLayout(QWidget* form, const QString& objectName)
{
    // A layout is not a widget and has no context menu policy, so Find cannot be used.
    return form ? form->findChild<QGridLayout*>(objectName) : nullptr;
}

void CUiViewController::SetCssStyle(CCssStyle*) {}

void CUiViewController::SetWidget(QWidget*) {}

// sender() is set only while a signal is being delivered, so this slot and those like it must be
// connected, not called directly, or there is no widget to name.
void CUiViewController::slot_PushButtonClicked()
{
    if (QPushButton* pButton = qobject_cast<QPushButton*>(sender()))
        emit signal_PushButtonClicked(pButton->objectName());
}

void CUiViewController::slot_RadioButtonToggled(bool)
{
    // In an exclusive group one click can toggle two buttons, so the controller hears of the one
    // switched off and the one switched on, each with its own state.
    if (QRadioButton* pButton = qobject_cast<QRadioButton*>(sender()))
        emit signal_RadioButtonToggled(pButton->objectName(), pButton->isChecked());
}

void CUiViewController::slot_GroupBoxToggled(bool on)
{
    if (QGroupBox* pBox = qobject_cast<QGroupBox*>(sender()))
        emit signal_GroupBoxToggled(pBox->objectName(), on);
}

void CUiViewController::slot_DockLocationChanged(Qt::DockWidgetArea area)
{
    if (QDockWidget* pDock = qobject_cast<QDockWidget*>(sender()))
        emit signal_DockLocationChanged(pDock->objectName(), area);
}

void CUiViewController::slot_DockTopLevelChanged(bool topLevel)
{
    if (QDockWidget* pDock = qobject_cast<QDockWidget*>(sender()))
        emit signal_DockTopLevelChanged(pDock->objectName(), topLevel);
}

void CUiViewController::slot_LineEditChanged(QString text)
{
    if (QLineEdit* pEdit = qobject_cast<QLineEdit*>(sender()))
        emit signal_LineEditChanged(pEdit->objectName(), text);
}

void CUiViewController::slot_LineEditEnterPressed()
{
    if (QLineEdit* pEdit = qobject_cast<QLineEdit*>(sender()))
        emit signal_LineEditEnterPressed(pEdit->objectName());
}

void CUiViewController::slot_ComboBoxIndexChanged(int index)
{
    if (QComboBox* pBox = qobject_cast<QComboBox*>(sender()))
        emit signal_ComboBoxIndexChanged(pBox->objectName(), index);
}

void CUiViewController::slot_CheckBoxChangedState(int state)
{
    if (QCheckBox* pBox = qobject_cast<QCheckBox*>(sender()))
        emit signal_CheckBoxStateChanged(pBox->objectName(), state);
}

void CUiViewController::slot_SliderValueChanged(int value)
{
    // The signal carries an unsigned value: 50 stays 50, while -1 would arrive as 4294967295, so
    // these sliders have to start at 0 or above.
    if (QSlider* pSlider = qobject_cast<QSlider*>(sender()))
        emit signal_SliderValueChanged(pSlider->objectName(), quint32(value));
}

void CUiViewController::slot_ListWidgetSelectionChanged()
{
    // The row is read from the list itself and is -1 when there is no current row.
    if (QListWidget* pList = qobject_cast<QListWidget*>(sender()))
        emit signal_ListWidgetSelectionChanged(pList->objectName(), pList->currentRow());
}

void CUiViewController::slot_ShowWindow(bool visible)
{
    if (!m_pDynamicWidget)
        return;
    QWidget* pWindow = m_Window.GetWidget();
    if (!pWindow)
        return;
    if (!visible) {
        pWindow->hide();
        return;
    }
    // show() alone would leave a minimized window minimized. showNormal also ends a maximized or
    // full-screen state, so it is called only when needed.
    if (pWindow->isMinimized())
        pWindow->showNormal();
    pWindow->show();
    pWindow->activateWindow();
}

void CUiViewController::slot_PopupWindow()
{
    if (m_pDynamicWidget)
        Globals::PopupWidget(m_Window.GetWidget());
}

void CUiViewController::slot_SetTitle(QString title)
{
    if (m_pDynamicWidget)
        m_pDynamicWidget->setWindowTitle(title);
    if (QWidget* pCustom = m_Window.GetCustomWindow())
        pCustom->setWindowTitle(title);
    // A centre that wraps the form (a promotion frame) is the window.
    QWidget* pCentre = m_Window.GetWidget();
    if (pCentre && pCentre != m_pDynamicWidget.data())
        pCentre->setWindowTitle(title);
}

void CUiViewController::slot_ShowFullscreen(bool fullscreen)
{
    QWidget* pWindow = m_pDynamicWidget ? m_Window.GetWidget() : nullptr;
    if (!pWindow)
        return;
    if (fullscreen)
        pWindow->showFullScreen();
    else
        pWindow->showNormal();
}

void CUiViewController::slot_Resize(QSize size)
{
    if (m_pDynamicWidget)
        m_pDynamicWidget->resize(size);
}

void CUiViewController::slot_SortingColumnChanged(int col, Qt::SortOrder order)
{
    // The sender is the header, whose parent is the table; the controller knows the table's name,
    // not the header's.
    QObject* pHeader = sender();
    QWidget* pTable = pHeader ? qobject_cast<QWidget*>(pHeader->parent()) : nullptr;
    if (pTable)
        emit signal_SortingColumnChanged(pTable->objectName(), col, order);
}

void CUiViewController::slot_TabWidgetIndexChanged(int index)
{
    if (QObject* pSender = sender())
        emit signal_TabWidgetIndexChanged(pSender->objectName(), index);
}

// Empty here: a derived class overrides the commands its form can carry out and finds the widget
// by the name given.
void CUiViewController::slot_SetSortingColumn(QString, int, Qt::SortOrder) {}

void CUiViewController::slot_SetProperty(QString, const char*, QVariant) {}

void CUiViewController::slot_SetComboBoxEntries(QString, QList<QString>, int) {}

void CUiViewController::slot_SetListWidgetEntries(QString, QList<QString>, int) {}

void CUiViewController::slot_TreeViewItemChanged(QTreeWidgetItem*, QTreeWidgetItem*) {}

void CUiViewController::slot_SetListViewModel(const QString&, CListModel*) {}

void CUiViewController::slot_ForwardEvent(CEvent) {}

void CUiViewController::slot_CssChanged(CCssStyle* style)
{
    // Compared by address: a style changed inside the same object is not passed on.
    if (style == m_pCurrentCss)
        return;
    m_pCurrentCss = style;
    SetCssStyle(style);
    emit signal_CssChanged(style);
}

void CUiViewController::slot_UiChanged(QWidget* widget)
{
    // The same form again is ignored, which keeps its widgets from being connected twice.
    if (widget == m_pCurrentWidget)
        return;
    m_pCurrentWidget = widget;
    // The order matters: SetWidget must have fetched and connected the new widgets before
    // signal_UiChanged makes the controller fill them. The other way round its values would go to
    // the old widgets or to none.
    SetWidget(widget);
    emit signal_UiChanged(widget);
}
