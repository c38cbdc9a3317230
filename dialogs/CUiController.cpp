/*
 * Holds the texts and reactions of one window and reaches its widgets only by signals. Setters
 * emit commands that SetView has wired to the view, so a command sent before SetView reaches no
 * view. The view's signals come back as slots that do nothing until a derived class overrides
 * them. When a form is loaded or replaced, slot_UiChanged fills it through UpdateElements and then
 * sends the stored translations again; values sent by plain setters are not stored for that, so
 * UpdateElements has to repeat them.
 */
#include "CUiController.h"

#include "CDynamicWidget.h"
#include "CTranslation.h"
#include "CUiViewController.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>

CUiController::CUiController(QObject* parent) : QObject(parent)
{
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &CUiController::slot_TranslationChanged);
}

CUiController::~CUiController()
{
    // The controller owns its view. Deleting it fires destroyed, which SetView tied to this
    // object's deleteLater; that pending event is dropped when QObject's destructor finishes.
    delete m_pView.data();
}

void CUiController::SetView(CUiViewController* view)
{
    if (view == m_pView)
        return;
    // A new view has been sent nothing yet, so nothing may be held back as already sent.
    m_hSent.clear();
    if (m_pView)
        disconnect(m_pView, nullptr, this, nullptr);
    m_pView = view;
    if (!view)
        return;

    using V = CUiViewController;
    using C = CUiController;
    connect(view, &V::signal_UiChanged, this, &C::slot_UiChanged);
    connect(view, &V::signal_PushButtonClicked, this, &C::slot_PushButtonClicked);
    connect(view, &V::signal_RadioButtonToggled, this, &C::slot_RadioButtonToggled);
    connect(view, &V::signal_LineEditChanged, this, &C::slot_LineEditChanged);
    connect(view, &V::signal_LineEditEnterPressed, this, &C::slot_LineEditEnterPressed);
    connect(view, &V::signal_CheckBoxStateChanged, this, &C::slot_CheckBoxChangedState);
    connect(view, &V::signal_SliderValueChanged, this, &C::slot_SliderValueChanged);
    connect(view, &V::signal_TableViewClicked, this, &C::slot_TableViewClicked);
    connect(view, &V::signal_TableViewDoubleClicked, this, &C::slot_TableViewDoubleClicked);
    connect(view, &V::signal_ComboBoxIndexChanged, this, &C::slot_ComboBoxIndexChanged);
    connect(view, &V::signal_GroupBoxToggled, this, &C::slot_GroupBoxToggled);
    connect(view, &V::signal_DockLocationChanged, this, &C::slot_DockLocationChanged);
    connect(view, &V::signal_DockTopLevelChanged, this, &C::slot_DockTopLevelChanged);
    connect(view, &V::signal_ListWidgetSelectionChanged, this, &C::slot_ListWidgetIndexChanged);

    connect(this, &C::signal_ShowWindow, view, &V::slot_ShowWindow);
    connect(this, &C::signal_PopupWindow, view, &V::slot_PopupWindow);
    connect(this, &C::signal_ShowFullscreen, view, &V::slot_ShowFullscreen);
    connect(this, &C::signal_SetTitle, view, &V::slot_SetTitle);
    connect(this, &C::signal_Resize, view, &V::slot_Resize);
    connect(this, &C::signal_SetListViewModel, view, &V::slot_SetListViewModel);
    connect(this, &C::signal_SetProperty, view, &V::slot_SetProperty);
    connect(this, &C::signal_SetComboBoxEntries, view, &V::slot_SetComboBoxEntries);
    connect(this, &C::signal_SetListWidgetEntries, view, &V::slot_SetListWidgetEntries);
    connect(this, &C::signal_ForwardEvent, view, &V::slot_ForwardEvent);
    connect(this, &C::signal_SetSortingColumn, view, &V::slot_SetSortingColumn);

    connect(view, &V::signal_SortingColumnChanged, this, &C::slot_SortingColumnChanged);
    connect(view, &V::signal_TabWidgetIndexChanged, this, &C::slot_TabWidgetIndexChanged);
    connect(view, &V::signal_CloseRequested, this, &C::slot_CloseRequested);
    // The controller does not outlive its view: a window deleted on the Qt side takes its logic
    // along, once the event loop runs.
    connect(view, &QObject::destroyed, this, &QObject::deleteLater);
}

CUiViewController* CUiController::GetView() const
{
    return m_pView;
}

// Returns true when the form sits in the host's layout afterwards. False means that there is no
// form yet, or that a null host took it back out as a window.
bool CUiController::IncludeIntoWidget(QWidget* host)
{
    CDynamicWidget* pWidget = m_pView ? m_pView->GetDynamicWidget() : nullptr;
    if (!pWidget)
        return false;
    // A view made inside its host (to be styled once) still needs its place
    // in the host's layout.
    if (host && pWidget->parentWidget() == host && host->layout() && host->layout()->indexOf(pWidget) >= 0)
        return true;
    if (!host) {
        // A plain setParent would drop the window type with the parent.
        const Qt::WindowFlags flags = m_bIncluded ? m_IncludedWindowFlags : pWidget->windowFlags();
        m_bIncluded = false;
        // setParent hides the widget, so the caller has to show it again.
        pWidget->setParent(nullptr, flags);
        return false;
    }
    // Only the first move into a host saves the flags. On a move from one host to another the form
    // is already a child, and its current flags would no longer describe the window.
    if (!m_bIncluded) {
        m_IncludedWindowFlags = pWidget->windowFlags();
        m_bIncluded = true;
    }
    QLayout* pLayout = host->layout();
    if (!pLayout)
        pLayout = new QHBoxLayout(host);
    pLayout->addWidget(pWidget);
    return true;
}

void CUiController::SetParentWidget(QWidget* parent)
{
    if (m_pView)
        m_pView->SetParentWidget(parent);
}

void CUiController::SetScreenPosition(Qt::Alignment alignment, QWidget* relativeTo)
{
    CDynamicWidget* pWidget = m_pView ? m_pView->GetDynamicWidget() : nullptr;
    if (pWidget)
        pWidget->GetScreenPositionHelper()->SetScreenPosition(alignment, relativeTo);
}

bool CUiController::IsWindowVisible() const
{
    CDynamicWidget* pWidget = m_pView ? m_pView->GetDynamicWidget() : nullptr;
    // Only looks: GetWidget() would load a form that nothing binds.
    QWidget* pForm = pWidget ? pWidget->GetCurrentWidget() : nullptr;
    // isVisible is also false while a parent is hidden, so a form in a hidden host does not count
    // as visible.
    return pForm && pForm->isVisible();
}

void CUiController::ShowWindow(bool visible)
{
    emit signal_ShowWindow(visible);
}

void CUiController::PopupWindow()
{
    emit signal_PopupWindow();
}

// Sends the title without storing it, so the next TranslationChanged replaces it with
// m_WindowTitle. A title meant to last goes through the SetWindowTitle functions.
void CUiController::SetTitle(const QString& title)
{
    emit signal_SetTitle(title);
}

void CUiController::ShowFullscreen(bool fullscreen)
{
    emit signal_ShowFullscreen(fullscreen);
}

void CUiController::SetSize(const QSize& size)
{
    emit signal_Resize(size);
}

void CUiController::SetSendChangesOnly(bool on)
{
    m_bSendChangesOnly = on;
    m_hSent.clear();
}

// Also records the value, so a call that returns false must be followed by the send. With changes
// only, SetVisible(id, true) twice sends once; a SetHtml for the same id in between drops the
// entry, and the second call sends again.
bool CUiController::AlreadySent(const QString& identifier, const char* name, const QVariant& value)
{
    QVariant SSent::*pMember = nullptr;
    if (qstrcmp(name, "text") == 0 || qstrcmp(name, "title") == 0)
        pMember = &SSent::text;
    else if (qstrcmp(name, "visible") == 0)
        pMember = &SSent::visible;
    else if (qstrcmp(name, "toolTip") == 0)
        pMember = &SSent::toolTip;
    if (!pMember) {
        // Any other property (markup, a page taken away) may change what the
        // widget shows: it takes its next values whatever they are.
        m_hSent.remove(identifier);
        return false;
    }
    // A missing entry is made here with invalid values. Invalid means never sent, so even an empty
    // string goes out the first time.
    QVariant& sent = m_hSent[identifier].*pMember;
    if (sent.isValid() && sent == value)
        return true;
    sent = value;
    return false;
}

void CUiController::SetProperty(const QString& identifier, const char* name, const QVariant& value)
{
    if (m_bSendChangesOnly && AlreadySent(identifier, name, value))
        return;
    emit signal_SetProperty(identifier, name, value);
}

void CUiController::SetSimpleText(const QString& identifier, const QString& text)
{
    SetProperty(identifier, "text", text);
}

void CUiController::SetHtml(const QString& identifier, const QString& html)
{
    SetProperty(identifier, "html", html);
}

void CUiController::SetVisible(const QString& identifier, bool visible)
{
    SetProperty(identifier, "visible", visible);
}

void CUiController::SetToolTip(const QString& identifier, const QString& text)
{
    SetProperty(identifier, "toolTip", text);
}

// Not a remembered property: it goes out at every call and, while only changes are sent, also
// makes the controller forget the widget's text, tooltip and visibility.
void CUiController::SetChecked(const QString& identifier, bool checked)
{
    SetProperty(identifier, "checked", checked);
}

void CUiController::SetEnabled(const QString& identifier, bool enabled)
{
    SetProperty(identifier, "enabled", enabled);
}

// Entries and models bypass SetProperty, so they are sent even when unchanged.
void CUiController::SetComboBoxEntries(const QString& identifier, const QList<QString>& values, int selected)
{
    emit signal_SetComboBoxEntries(identifier, values, selected);
}

void CUiController::SetListWidgetEntries(const QString& identifier, const QList<QString>& values, int selected)
{
    emit signal_SetListWidgetEntries(identifier, values, selected);
}

void CUiController::SetListViewModel(const QString& identifier, CListModel* model)
{
    emit signal_SetListViewModel(identifier, model);
}

void CUiController::ForwardEvent(CEvent e)
{
    emit signal_ForwardEvent(e);
}

// The item stays in m_mapTranslations, which lets TranslationChanged build and send the text again
// in a new language or to a new form.
void CUiController::SetTranslationKey(const QString& identifier, const QString& key, const QString& area)
{
    CTranslationItem& item = m_mapTranslations[identifier];
    item.SetTranslationKey(key, area);
    UpdateText(identifier, item.GetTranslatedText());
}

void CUiController::SetTranslationText(const QString& identifier, const QString& text)
{
    CTranslationItem& item = m_mapTranslations[identifier];
    item.SetText(text);
    UpdateText(identifier, item.GetTranslatedText());
}

void CUiController::SetTranslationItem(const QString& identifier, CTranslationItem& item)
{
    // The cast selects the const overload; without it this function would call itself without end.
    SetTranslationItem(identifier, static_cast<const CTranslationItem&>(item));
}

void CUiController::SetTranslationItem(const QString& identifier, const CTranslationItem& item)
{
    // Built in the given item first: one item often goes to several labels,
    // and each copy would otherwise build the same text again.
    item.GetTranslatedText();
    CTranslationItem& stored = m_mapTranslations[identifier];
    stored = item;
    UpdateText(identifier, stored.GetTranslatedText());
}

void CUiController::SetTranslationPlaceholder(const QString& identifier, const QString& placeholder,
                                              const QVariant& value)
{
    // Uses find, not operator[]: a placeholder for a widget without a stored text is ignored and
    // leaves no empty entry. The key, text or item has to be set first.
    auto it = m_mapTranslations.find(identifier);
    if (it == m_mapTranslations.end())
        return;
    it->SetPlaceholder(placeholder, value);
    UpdateText(identifier, it->GetTranslatedText());
}

void CUiController::SetTranslationPlaceholder(const QString& identifier, const QString& placeholder,
                                              CTranslationItem& item)
{
    auto it = m_mapTranslations.find(identifier);
    if (it == m_mapTranslations.end())
        return;
    it->SetPlaceholder(placeholder, item);
    UpdateText(identifier, it->GetTranslatedText());
}

void CUiController::SetTranslationPlaceholder(const QString& identifier, const QString& placeholder, const QString& key,
                                              const QString& area)
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    SetTranslationPlaceholder(identifier, placeholder, item);
}

bool CUiController::IsTranslationEmpty(const QString& identifier) const
{
    auto it = m_mapTranslations.constFind(identifier);
    return it == m_mapTranslations.constEnd() || it->GetTranslatedText().isEmpty();
}

void CUiController::SendTitle()
{
    SetTitle(m_WindowTitle.GetTranslatedText());
}

void CUiController::SetWindowTitleText(const QString& text)
{
    m_WindowTitle.SetText(text);
    SendTitle();
}

void CUiController::SetWindowTitleItem(const CTranslationItem& item)
{
    m_WindowTitle = item;
    SendTitle();
}

void CUiController::SetWindowTitleKey(const QString& key, const QString& area)
{
    m_WindowTitle.SetTranslationKey(key, area);
    SendTitle();
}

void CUiController::SetWindowTitlePlaceholder(const QString& placeholder, const QVariant& value)
{
    m_WindowTitle.SetPlaceholder(placeholder, value);
    SendTitle();
}

void CUiController::SetWindowTitlePlaceholder(const QString& placeholder, CTranslationItem& item)
{
    m_WindowTitle.SetPlaceholder(placeholder, item);
    SendTitle();
}

void CUiController::UpdateText(const QString& identifier, const QString& text)
{
    // GB_Options is sent as title, LB_Name as text. A QGroupBox keeps its caption in title and has
    // no text property.
    if (identifier.startsWith(QLatin1String("GB_")) || identifier.startsWith(QLatin1String("TAB_")))
        SetProperty(identifier, "title", text);
    else
        SetSimpleText(identifier, text);
}

void CUiController::TranslationChanged()
{
    // UpdateText emits signals, and what they reach may change the map, so the loop walks a copy
    // and looks each key up again. An entry added meanwhile is not visited, but its setter has
    // already sent it.
    const QMap<QString, CTranslationItem> copy = m_mapTranslations;
    for (auto it = copy.cbegin(); it != copy.cend(); ++it) {
        auto current = m_mapTranslations.find(it.key());
        if (current == m_mapTranslations.end())
            continue;
        current->ReTranslate();
        UpdateText(it.key(), current->GetTranslatedText());
    }
    m_WindowTitle.ReTranslate();
    SendTitle();
    // Comes last, so that an override can still replace texts sent above.
    ChangeTranslation();
}

void CUiController::ChangeTranslation() {}

void CUiController::WindowCloseEvent()
{
    // Deferred because the request arrives through a signal of the view, which the destructor
    // deletes. Override this to keep the window or to ask first.
    deleteLater();
}

// The identifier is the objectName of the widget that acted, so one override can serve many
// widgets by comparing names.
void CUiController::slot_PushButtonClicked(QString) {}
void CUiController::slot_RadioButtonToggled(QString, bool) {}
void CUiController::slot_LineEditChanged(QString, QString) {}
void CUiController::slot_LineEditEnterPressed(QString) {}
void CUiController::slot_CheckBoxChangedState(QString, int) {}
void CUiController::slot_SliderValueChanged(QString, quint32) {}
void CUiController::slot_TableViewClicked(QString, quint32) {}
void CUiController::slot_TableViewDoubleClicked(QString, quint32) {}
void CUiController::slot_ComboBoxIndexChanged(QString, int) {}
void CUiController::slot_GroupBoxToggled(QString, bool) {}
void CUiController::slot_DockLocationChanged(QString, Qt::DockWidgetArea) {}
void CUiController::slot_DockTopLevelChanged(QString, bool) {}
void CUiController::slot_SortingColumnChanged(QString, int, Qt::SortOrder) {}
void CUiController::slot_TabWidgetIndexChanged(QString, int) {}
void CUiController::slot_ListWidgetIndexChanged(QString, int) {}

void CUiController::slot_UiChanged()
{
    // Filling a new form may deliver queued events, and one of them may
    // close this window.
    const QPointer<CUiController> self(this);
    // Must come before UpdateElements: with changes only, values equal to those in the old form
    // would otherwise be held back, and the new form would stay blank there.
    m_hSent.clear();
    UpdateElements();
    // Stored translations go last and so win over a text that UpdateElements set for the same
    // widget.
    if (self)
        TranslationChanged();
}

void CUiController::slot_CloseRequested()
{
    WindowCloseEvent();
}

void CUiController::slot_TranslationChanged()
{
    TranslationChanged();
}
