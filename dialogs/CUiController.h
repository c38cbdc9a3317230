#pragma once

#include "CEvent.h"
#include "CTranslationItem.h"
#include "ListModelPointer.h"
#include "morvik_global.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>

class CUiViewController;
class QWidget;

// The logic and texts of one window. Never touches a widget: user actions
// arrive as slots carrying the widget's objectName, changes leave as command
// signals that the view controller carries out.
class MORVIK_EXPORT CUiController : public QObject
{
    Q_OBJECT

public:
    explicit CUiController(QObject* parent = nullptr);
    ~CUiController() override;

    void SetView(CUiViewController* view);
    CUiViewController* GetView() const;
    bool IncludeIntoWidget(QWidget* host);
    void SetParentWidget(QWidget* parent);
    void SetScreenPosition(Qt::Alignment alignment, QWidget* relativeTo);
    bool IsWindowVisible() const;

    void ShowWindow(bool visible);
    void PopupWindow();
    void SetTitle(const QString& title);
    void ShowFullscreen(bool fullscreen);
    void SetSize(const QSize& size);
    void SetProperty(const QString& identifier, const char* name, const QVariant& value);
    void SetSimpleText(const QString& identifier, const QString& text);
    void SetHtml(const QString& identifier, const QString& html);
    void SetVisible(const QString& identifier, bool visible);
    void SetToolTip(const QString& identifier, const QString& text);
    void SetChecked(const QString& identifier, bool checked);
    void SetEnabled(const QString& identifier, bool enabled);
    void SetComboBoxEntries(const QString& identifier, const QList<QString>& values, int selected);
    void SetListWidgetEntries(const QString& identifier, const QList<QString>& values, int selected);
    void SetListViewModel(const QString& identifier, CListModel* model);
    void ForwardEvent(CEvent e);

    void SetTranslationKey(const QString& identifier, const QString& key, const QString& area);
    void SetTranslationText(const QString& identifier, const QString& text);
    void SetTranslationItem(const QString& identifier, CTranslationItem& item);
    void SetTranslationItem(const QString& identifier, const CTranslationItem& item);
    void SetTranslationPlaceholder(const QString& identifier, const QString& placeholder, const QVariant& value);
    void SetTranslationPlaceholder(const QString& identifier, const QString& placeholder, CTranslationItem& item);
    void SetTranslationPlaceholder(const QString& identifier, const QString& placeholder, const QString& key,
                                   const QString& area);
    bool IsTranslationEmpty(const QString& identifier) const;
    void SetWindowTitleText(const QString& text);
    void SetWindowTitleItem(const CTranslationItem& item);
    void SetWindowTitleKey(const QString& key, const QString& area);
    void SetWindowTitlePlaceholder(const QString& placeholder, const QVariant& value);
    void SetWindowTitlePlaceholder(const QString& placeholder, CTranslationItem& item);
    void UpdateText(const QString& identifier, const QString& text);
    void TranslationChanged();

    const CTranslationItem& GetWindowTitle() const { return m_WindowTitle; }

protected:
    // For a window that refreshes all it shows at every reply: a text, title,
    // tooltip or visibility goes to the view only when it differs from what
    // this controller last sent for that widget. A new form takes all again.
    void SetSendChangesOnly(bool on);

protected slots:
    virtual void UpdateElements() = 0;
    virtual void ChangeTranslation();
    virtual void WindowCloseEvent();

public slots:
    virtual void slot_PushButtonClicked(QString identifier);
    virtual void slot_RadioButtonToggled(QString identifier, bool checked);
    virtual void slot_LineEditChanged(QString identifier, QString text);
    virtual void slot_LineEditEnterPressed(QString identifier);
    virtual void slot_CheckBoxChangedState(QString identifier, int state);
    virtual void slot_SliderValueChanged(QString identifier, quint32 value);
    virtual void slot_TableViewClicked(QString identifier, quint32 itemID);
    virtual void slot_TableViewDoubleClicked(QString identifier, quint32 itemID);
    virtual void slot_ComboBoxIndexChanged(QString identifier, int index);
    virtual void slot_GroupBoxToggled(QString identifier, bool on);
    virtual void slot_DockLocationChanged(QString identifier, Qt::DockWidgetArea area);
    virtual void slot_DockTopLevelChanged(QString identifier, bool topLevel);
    virtual void slot_SortingColumnChanged(QString identifier, int col, Qt::SortOrder order);
    virtual void slot_TabWidgetIndexChanged(QString identifier, int index);
    virtual void slot_ListWidgetIndexChanged(QString identifier, int index);

signals:
    void signal_ShowWindow(bool visible);
    void signal_PopupWindow();
    void signal_SetTitle(QString title);
    void signal_ShowFullscreen(bool fullscreen);
    void signal_Resize(QSize size);
    void signal_SetProperty(QString identifier, const char* name, QVariant value);
    void signal_SetSortingColumn(QString identifier, int col, Qt::SortOrder order);
    void signal_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem);
    void signal_SetListWidgetEntries(QString identifier, QList<QString> values, int selectedItem);
    void signal_SetListViewModel(const QString& identifier, CListModel* model);
    void signal_ForwardEvent(CEvent e);

private slots:
    void slot_UiChanged();
    void slot_CloseRequested();
    void slot_TranslationChanged();

private:
    void SendTitle();
    // True when the value is what was last sent for the widget's property.
    bool AlreadySent(const QString& identifier, const char* name, const QVariant& value);

    // What was last sent per widget, while only changes are sent.
    struct SSent
    {
        QVariant text;
        QVariant toolTip;
        QVariant visible;
    };
    QHash<QString, SSent> m_hSent;
    bool m_bSendChangesOnly = false;

    QPointer<CUiViewController> m_pView;
    QMap<QString, CTranslationItem> m_mapTranslations;
    CTranslationItem m_WindowTitle;
    // The window's flags from before IncludeIntoWidget made it a child, so
    // it comes back out as the same kind of window.
    Qt::WindowFlags m_IncludedWindowFlags;
    bool m_bIncluded = false;
};
