/*
 * Loads the dialog's form, finds its widgets by object name and links them to the controller. User
 * input goes out through the base class slots connected in SetWidget; property values, combo box
 * rows and preview paths come in through the slots below. The widget pointers filled by SetWidget
 * are shared by these slots, and each may be null if the form lacks that widget.
 */
#include "CThemeOptionsDialogViewController.h"

#include "Pathes.h"
#include "ThemeOptionsResources.h"
#include "Themes.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

CThemeOptionsDialogViewController::CThemeOptionsDialogViewController(QObject* parent)
    : CUiViewController(parent, nullptr)
{
    // The resources must be registered before CreateWidget looks for the form, which may come from
    // them.
    ThemeOptionsResources::Ensure();
    CreateWidget(Themes::General(), QStringLiteral("themeoptionsdialog"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/themeoptionsdialog.ui"), false));
}

CThemeOptionsDialogViewController::~CThemeOptionsDialogViewController() = default;

void CThemeOptionsDialogViewController::Init()
{
    // No title bar: the page lives inside the options dialog.
    CUiViewController::Init();
}

void CThemeOptionsDialogViewController::SetWidget(QWidget* form)
{
    m_pThemes = GetComboBox(form, QStringLiteral("CO_Themes"));
    m_pSelectTheme = GetLabel(form, QStringLiteral("LB_SelectTheme"));
    m_pDescription = GetLabel(form, QStringLiteral("LB_Description"));
    m_pPreview = GetLabel(form, QStringLiteral("LB_Preview"));
    m_pPreviewDescription = GetLabel(form, QStringLiteral("LB_PreviewDescription"));
    m_pPreviewDescriptionFrame = GetFrame(form, QStringLiteral("F_PreviewDescription"));
    m_pPrevious = GetPushButton(form, QStringLiteral("PB_Previous"));
    m_pNext = GetPushButton(form, QStringLiteral("PB_Next"));

    // The picture is stretched to the label's size, without keeping its proportions.
    if (m_pPreview)
        m_pPreview->setScaledContents(true);
    // The unique connection keeps a second pass over the same widget from reporting each change
    // twice.
    if (m_pThemes)
        connect(m_pThemes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CUiViewController::slot_ComboBoxIndexChanged, Qt::UniqueConnection);
    if (m_pPrevious) {
        // The arrow key works like a click on the button, even when the button lacks the focus.
        m_pPrevious->setShortcut(QKeySequence(Qt::Key_Left));
        connect(m_pPrevious, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                Qt::UniqueConnection);
    }
    if (m_pNext) {
        m_pNext->setShortcut(QKeySequence(Qt::Key_Right));
        connect(m_pNext, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                Qt::UniqueConnection);
    }
}

QWidget* CThemeOptionsDialogViewController::Find(const QString& identifier) const
{
    QWidget* const widgets[] = {m_pThemes,  m_pSelectTheme,
                                m_pDescription, m_pPreview,
                                m_pPreviewDescription, m_pPreviewDescriptionFrame,
                                m_pPrevious, m_pNext};
    // Null pointers are skipped, so an unknown name and a widget missing from the form both give
    // null.
    for (QWidget* pWidget : widgets) {
        if (pWidget && pWidget->objectName() == identifier)
            return pWidget;
    }
    return nullptr;
}

void CThemeOptionsDialogViewController::slot_ChangePreview(QString path)
{
    // A path that cannot be loaded gives a null pixmap, which leaves the label without a picture.
    if (m_pPreview)
        m_pPreview->setPixmap(QPixmap(path));
}

void CThemeOptionsDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // The form's own widget is served first; the base class then gets the same request, whether or
    // not a widget was found.
    SetProperty(Find(identifier), name, value);
    CUiViewController::slot_SetProperty(identifier, name, value);
}

void CThemeOptionsDialogViewController::slot_SetComboBoxEntries(QString identifier, QList<QString> values,
                                                                 int selectedItem)
{
    if (identifier == QLatin1String("CO_Themes"))
        SetComboBoxEntries(m_pThemes, values, selectedItem);
    CUiViewController::slot_SetComboBoxEntries(identifier, values, selectedItem);
}
