/*
 * Keeps the theme combos, the theme settings and the loaded theme containers in step. The
 * constructor fills one table row per kind with its container and widgets, and the shared code
 * works through that row and the list of IDs and names beside it. A position in a combo is the
 * same position in that list, so GetID and SetID can translate between what is selected and what a
 * setting stores. A selection travels from the combo through slot_ApplyInstant or the button to
 * slot_Apply and into the settings; a change made elsewhere comes back through a settings signal
 * to ThemeChanged. The constructor's order matters: rows, lists, names, selections, and last the
 * signal that applies.
 */
#include "CThemesDesignerPage.h"

#include "CManInTheMiddle.h"
#include "CQMLDisplay.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CThemePreviewContainer.h"
#include "CThemeReloader.h"
#include "CTranslation.h"
#include "Themes.h"
#include "ui_W_ThemesDesignerPage.h"

#include <QFileDialog>
#include <QPointer>
#include <QSignalMapper>
#include <QUrl>

#include <algorithm>

namespace {
// The QML test display, one per process.
QPointer<CQMLDisplay> gDisplay;

constexpr int MinReloadSeconds = 5;
constexpr int MaxReloadSeconds = 60;
} // namespace

CThemesDesignerPage::CThemesDesignerPage(QWidget* parent) : QWidget(parent), m_pUi(new Ui_W_ThemesDesignerPage)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("W_ThemesDesignerPage"));
    m_pUi->setupUi(this);
    Ui_W_ThemesDesignerPage& ui = *m_pUi;
    // The rows are indexed by EKind and must be complete before the loops below read them. The
    // name in a row is also the key by which slot_MapThemeChange finds the row again, so it has to
    // be unique.
    m_Parts[General] = {QStringLiteral("General"), Themes::General(), ui.CO_General, ui.PB_General_Prev,
                        ui.PB_General_Next, ui.PB_General};
    m_Parts[PokerTable] = {QStringLiteral("PokerTable"), Themes::PokerTable(), ui.CO_PokerTable,
                           ui.PB_PokerTable_Prev, ui.PB_PokerTable_Next, ui.PB_PokerTable};
    m_Parts[CardFaces] = {QStringLiteral("CardFaces"), Themes::CardFaces(), ui.CO_CardFaces, ui.PB_CardFaces_Prev,
                          ui.PB_CardFaces_Next, ui.PB_CardFaces};
    m_Parts[CardBack] = {QStringLiteral("CardBack"), Themes::CardBack(), ui.CO_CardBack, ui.PB_CardBack_Prev,
                         ui.PB_CardBack_Next, ui.PB_CardBack};
    m_Parts[Dealer] = {QStringLiteral("Dealer"), Themes::Dealer(), ui.CO_Dealer, ui.PB_Dealer_Prev,
                       ui.PB_Dealer_Next, ui.PB_Dealer};
    m_Parts[Emoticons] = {QStringLiteral("Emoticons"), Themes::Emoticons(), ui.CO_Emoticons, ui.PB_Emoticons_Prev,
                          ui.PB_Emoticons_Next, ui.PB_Emoticons};
    m_Parts[Chips] = {QStringLiteral("Chips"), Themes::Chips(), ui.CO_Chips, ui.PB_Chips_Prev, ui.PB_Chips_Next,
                      ui.PB_Chips};
    m_Parts[CartoonAvatars] = {QStringLiteral("CartoonAvatars"), Themes::CartoonAvatars(), ui.CO_CartoonAvatars,
                               ui.PB_CartoonAvatars_Prev, ui.PB_CartoonAvatars_Next, ui.PB_CartoonAvatars};

    using Page = CThemesDesignerPage;
    CSettings* pSettings = CSettings::GetInstance();
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &Page::slot_TranslationChanged);
    // These signals let the combos follow theme changes made outside the page. The signal does not
    // have to carry the ID, since ThemeChanged reads the setting again.
    connect(pSettings, &CSettings::signal_ThemeGeneralChanged, this, &Page::slot_ThemeChangedGeneral);
    connect(pSettings, &CSettings::signal_ThemePokerTableChanged, this, &Page::slot_ThemeChangedPokerTable);
    connect(pSettings, &CSettings::signal_ThemeCardFacesChanged, this, &Page::slot_ThemeChangedCardFaces);
    connect(pSettings, &CSettings::signal_ThemeCardBackChanged, this, &Page::slot_ThemeChangedCardBack);
    connect(pSettings, &CSettings::signal_ThemeDealerChanged, this, &Page::slot_ThemeChangedDealer);
    connect(pSettings, &CSettings::signal_ThemeEmoticonsChanged, this, &Page::slot_ThemeChangedEmoticons);
    connect(pSettings, &CSettings::signal_ThemeChipsChanged, this, &Page::slot_ThemeChangedChips);
    connect(pSettings, &CSettings::signal_ThemeCartoonAvatarsChanged, this, &Page::slot_ThemeChangedCartoonAvatars);

    connect(ui.CB_EnableAllThemes, &QCheckBox::clicked, this, &Page::slot_EnableAllThemesChanged);
    connect(ui.CB_AddThemeIDToName, &QCheckBox::clicked, this, &Page::slot_AddThemeIDToNameChanged);
    connect(ui.PB_Apply, &QPushButton::clicked, this, &Page::slot_Apply);

    // The boxes are connected to clicked, which Qt emits for a user's click but not for
    // setChecked. Loading the stored states here therefore neither writes them back nor asks for a
    // restart.
    ui.CB_EnableAllThemes->setChecked(pSettings->GetEnableAllThemes());
    ui.CB_AddThemeIDToName->setChecked(pSettings->GetAddThemeIDToName());
    ui.CB_ApplyInstant->setChecked(pSettings->GetThemeApplyInstant());
    ui.PB_Apply->setEnabled(!ui.CB_ApplyInstant->isChecked());
    connect(ui.CB_ApplyInstant, &QCheckBox::clicked, this, &Page::slot_ApplyInstantChanged);

    // One mapper serves the step buttons of every kind and turns a click into a text that names
    // direction and kind. It is a child of the page and goes with it.
    auto* pMapper = new QSignalMapper(this);
    for (EKind kind : {General, PokerTable, CardFaces, CardBack, Chips, CartoonAvatars, Dealer, Emoticons}) {
        const SKindParts& parts = m_Parts[kind];
        InitTheme(parts.pContainer, m_lstThemes[kind], pMapper, parts.pCombo, parts.pPrev, parts.pNext,
                  parts.strName);
    }
    for (const SKindParts& parts : m_Parts) {
        CThemeContainer* pContainer = parts.pContainer;
        // The container is captured by value because the loop variable is gone when the button is
        // clicked. With the page as context object, the connection ends when the page is
        // destroyed.
        connect(parts.pPreview, &QPushButton::clicked, this,
                [this, pContainer] { OpenThemePreviewContainer(pContainer, this); });
    }
    connect(pMapper, &QSignalMapper::mappedString, this, &Page::slot_MapThemeChange);

    // Names come before selections: this call fills the combos, and ThemeChanged can only select
    // an entry that is already there.
    slot_TranslationChanged();
    for (int kind = 0; kind < KindCount; ++kind)
        ThemeChanged(EKind(kind));
    // Only now: filling and selecting above must not apply anything.
    for (const SKindParts& parts : m_Parts)
        connect(parts.pCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &Page::slot_ApplyInstant);

    for (QCheckBox* pBox : {ui.CB_AutoReloadCss, ui.CB_AutoReloadUi, ui.CB_AutoReloadCustomView, ui.CB_AutoReloadQml})
        connect(pBox, &QCheckBox::clicked, this, &Page::slot_AutoReloadChanged);
    // The range is set before the value, because a spin box clamps to the range it has at that
    // moment. An interval of 90 would show as 60. The change signal is connected afterwards, so
    // showing the value does not write it to the reloader.
    ui.SB_AutoReloadTime->setRange(MinReloadSeconds, MaxReloadSeconds);
    ui.SB_AutoReloadTime->setValue(CThemeReloader::GetInstance()->GetInterval());
    connect(ui.SB_AutoReloadTime, qOverload<int>(&QSpinBox::valueChanged), this, &Page::slot_AutoReloadTimeChanged);

    ui.LE_QMLFile->setText(pSettings->GetQMLTestFile());
    connect(ui.PB_QMLFile, &QPushButton::clicked, this, &Page::slot_QMLFileClicked);
    connect(ui.PB_QMLFileOpen, &QPushButton::clicked, this, &Page::slot_QMLFileOpenClicked);
}

CThemesDesignerPage::~CThemesDesignerPage()
{
    // This frees only the object holding the widget pointers. The widgets themselves are children
    // of the page and are deleted by the QWidget destructor.
    delete m_pUi;
}

// Fills the list of a kind with the loaded IDs and leaves the names empty; UpdateTranslation
// supplies them and the combo entries. The step buttons are wired only when there are at least two
// themes to step through. With one theme or none, both buttons and the combo are disabled.
void CThemesDesignerPage::InitTheme(CThemeContainer* container, QList<STheme>& themes, QSignalMapper* mapper,
                                    QComboBox* combo, QPushButton* prev, QPushButton* next, const QString& kind)
{
    themes.clear();
    const QList<int> ids = container->GetLoadedThemeIDs();
    for (int id : ids)
        themes.append({id, QString()});
    if (ids.size() > 1) {
        connect(prev, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
        // The mapped text is one direction letter followed by the kind's name, such as "pChips"
        // for the previous and "nChips" for the next chips theme. slot_MapThemeChange takes it
        // apart in the same way.
        mapper->setMapping(prev, QLatin1Char('p') + kind);
        connect(next, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
        mapper->setMapping(next, QLatin1Char('n') + kind);
        return;
    }
    prev->setEnabled(false);
    next->setEnabled(false);
    combo->setEnabled(false);
}

// Ignores case, so "alpha" and "Alpha" count as equal and neither sorts before the other. The
// stable sort then leaves them in the order they had.
bool CThemesDesignerPage::SortThemes(const STheme& a, const STheme& b)
{
    return a.strName.toLower() < b.strName.toLower();
}

// Renames, sorts and refills while keeping the same theme selected, not the same position. If
// theme 7 stood first as "Alpha" and theme 3 second as "Beta", and 7 is now titled "Zeta", the
// list becomes 3, 7 and the selection moves from position 0 to 1.
void CThemesDesignerPage::UpdateTranslation(CThemeContainer* container, QComboBox* combo, QList<STheme>& themes)
{
    // The selected ID has to be read before the sort and the clear, while the combo's index still
    // matches the old order of the list.
    const int index = combo->currentIndex();
    const bool hadSelection = index >= 0 && index < themes.size();
    const int selected = hadSelection ? themes.at(index).iID : -1;
    for (STheme& theme : themes)
        theme.strName = container->GetTitle(theme.iID);
    std::stable_sort(themes.begin(), themes.end(), &CThemesDesignerPage::SortThemes);
    combo->clear();
    // Entries are added in list order, which keeps combo and list positions equal. GetID and SetID
    // depend on this.
    for (const STheme& theme : qAsConst(themes))
        combo->addItem(theme.strName);
    // A combo selects its first entry by itself when an empty one is filled. Without the reset to
    // -1, a kind with no selection would appear to have its first theme chosen.
    if (hadSelection)
        SetID(selected, combo, themes);
    else
        combo->setCurrentIndex(-1);
}

// Returns -1 for an index outside the list, including the -1 a combo reports when nothing is
// selected.
int CThemesDesignerPage::GetID(QList<STheme>& themes, int index)
{
    return index >= 0 && index < themes.size() ? themes.at(index).iID : -1;
}

// Selects the first entry with this ID. A negative ID skips the search, and an ID that is not
// among the loaded themes finds nothing; both leave the combo without a selection.
void CThemesDesignerPage::SetID(int id, QComboBox* combo, QList<STheme>& themes)
{
    int index = -1;
    for (int i = 0; id >= 0 && i < themes.size(); ++i) {
        if (themes.at(i).iID == id) {
            index = i;
            break;
        }
    }
    combo->setCurrentIndex(index);
}

// Steps with wrap-around at both ends. With three themes, next goes from 2 to 0 and previous from
// 0 to 2; without a selection, next takes 0 and previous takes 2. The new index makes the combo
// emit its change signal, so a step is applied in the same way as a choice by hand.
void CThemesDesignerPage::ChangeTheme(QComboBox* combo, bool next)
{
    const int count = combo->count();
    if (count == 0)
        return;
    const int current = combo->currentIndex();
    int index = 0;
    if (next)
        index = (current < 0 || current >= count - 1) ? 0 : current + 1;
    else
        index = (current <= 0) ? count - 1 : current - 1;
    combo->setCurrentIndex(index);
}

void CThemesDesignerPage::slot_TranslationChanged()
{
    for (EKind kind : {General, PokerTable, CardFaces, CardBack, Chips, CartoonAvatars, Dealer, Emoticons})
        UpdateTranslation(m_Parts[kind].pContainer, m_Parts[kind].pCombo, m_lstThemes[kind]);
}

// Maps a kind to its getter. The switch has no default, so a compiler that checks enum switches
// can report a kind added without a case. The -1 at the end reads as "no selection" in SetID.
int CThemesDesignerPage::CurrentSetting(EKind kind)
{
    const CSettings* pSettings = CSettings::GetInstance();
    switch (kind) {
    case General: return pSettings->GetThemeGeneral();
    case PokerTable: return pSettings->GetThemePokerTable();
    case CardFaces: return pSettings->GetThemeCardFaces();
    case CardBack: return pSettings->GetThemeCardBack();
    case Dealer: return pSettings->GetThemeDealer();
    case Emoticons: return pSettings->GetThemeEmoticons();
    case Chips: return pSettings->GetThemeChips();
    case CartoonAvatars: return pSettings->GetThemeCartoonAvatars();
    case KindCount: break;
    }
    return -1;
}

// The counterpart of CurrentSetting. Each setter receives the page as sender, which is what
// ThemeChanged compares with m_pSender to recognise the page's own writes. A new kind needs a case
// in both switches.
void CThemesDesignerPage::WriteSetting(EKind kind, int id)
{
    CSettings* pSettings = CSettings::GetInstance();
    switch (kind) {
    case General: pSettings->SetThemeGeneral(id, this, true); break;
    case PokerTable: pSettings->SetThemePokerTable(id, this, true); break;
    case CardFaces: pSettings->SetThemeCardFaces(id, this, true); break;
    case CardBack: pSettings->SetThemeCardBack(id, this, true); break;
    case Dealer: pSettings->SetThemeDealer(id, this, true); break;
    case Emoticons: pSettings->SetThemeEmoticons(id, this, true); break;
    case Chips: pSettings->SetThemeChips(id, this, true); break;
    case CartoonAvatars: pSettings->SetThemeCartoonAvatars(id, this, true); break;
    case KindCount: break;
    }
}

// Shared by the settings slots below and by the constructor, which calls it once per kind for the
// first selection.
void CThemesDesignerPage::ThemeChanged(EKind kind)
{
    // The page's own writes are on screen already.
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    SetID(CurrentSetting(kind), m_Parts[kind].pCombo, m_lstThemes[kind]);
}

void CThemesDesignerPage::slot_ThemeChangedGeneral()
{
    ThemeChanged(General);
}
void CThemesDesignerPage::slot_ThemeChangedPokerTable()
{
    ThemeChanged(PokerTable);
}
void CThemesDesignerPage::slot_ThemeChangedCardFaces()
{
    ThemeChanged(CardFaces);
}
void CThemesDesignerPage::slot_ThemeChangedCardBack()
{
    ThemeChanged(CardBack);
}
void CThemesDesignerPage::slot_ThemeChangedDealer()
{
    ThemeChanged(Dealer);
}
void CThemesDesignerPage::slot_ThemeChangedEmoticons()
{
    ThemeChanged(Emoticons);
}
void CThemesDesignerPage::slot_ThemeChangedChips()
{
    ThemeChanged(Chips);
}
void CThemesDesignerPage::slot_ThemeChangedCartoonAvatars()
{
    ThemeChanged(CartoonAvatars);
}

// Writes every kind, not just the one whose combo was changed, translating each combo position
// into an ID through the list of that kind.
void CThemesDesignerPage::slot_Apply()
{
    for (EKind kind : {General, PokerTable, CardFaces, CardBack, CartoonAvatars, Chips, Dealer, Emoticons})
        WriteSetting(kind, GetID(m_lstThemes[kind], m_Parts[kind].pCombo->currentIndex()));
}

// Runs on every index change of a combo, whether by hand or by a step button. While the box is not
// ticked, the choice waits in the combo for the button.
void CThemesDesignerPage::slot_ApplyInstant()
{
    if (m_pUi->CB_ApplyInstant->isChecked())
        slot_Apply();
}

// The button is usable only while changes are not applied at once. Ticking the box writes no theme
// by itself; the next change of a combo does.
void CThemesDesignerPage::slot_ApplyInstantChanged()
{
    const bool instant = m_pUi->CB_ApplyInstant->isChecked();
    CSettings::GetInstance()->SetThemeApplyInstant(instant, this, true);
    m_pUi->PB_Apply->setEnabled(!instant);
}

// Undoes the text built in InitTheme: "nPokerTable" gives next and the kind "PokerTable". A first
// letter other than "n" means previous, and a name without a row is ignored. The empty check
// protects the access to the first character.
void CThemesDesignerPage::slot_MapThemeChange(const QString& text)
{
    if (text.isEmpty())
        return;
    const bool next = text.at(0) == QLatin1Char('n');
    const QString kind = text.mid(1);
    for (const SKindParts& parts : m_Parts) {
        if (parts.strName == kind) {
            ChangeTheme(parts.pCombo, next);
            return;
        }
    }
}

// The option takes effect at start-up, so it is stored first and the restart is requested
// afterwards, provided there is an instance to ask.
void CThemesDesignerPage::slot_EnableAllThemesChanged()
{
    CSettings::GetInstance()->SetEnableAllThemes(m_pUi->CB_EnableAllThemes->isChecked(), this, true);
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->AskForRestart();
}

void CThemesDesignerPage::slot_AddThemeIDToNameChanged()
{
    CSettings::GetInstance()->SetAddThemeIDToName(m_pUi->CB_AddThemeIDToName->isChecked(), this, true);
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->AskForRestart();
}

// One slot serves all four boxes. It passes on every state because it does not know which box was
// clicked.
void CThemesDesignerPage::slot_AutoReloadChanged()
{
    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    pReloader->SetEnabledCss(m_pUi->CB_AutoReloadCss->isChecked());
    pReloader->SetEnabledUi(m_pUi->CB_AutoReloadUi->isChecked());
    pReloader->SetEnabledCustomView(m_pUi->CB_AutoReloadCustomView->isChecked());
    pReloader->SetEnabledQml(m_pUi->CB_AutoReloadQml->isChecked());
}

void CThemesDesignerPage::slot_AutoReloadTimeChanged()
{
    CThemeReloader::GetInstance()->SetInterval(m_pUi->SB_AutoReloadTime->value());
}

// The dialog starts at the file now in the line edit, and cancelling it returns an empty name and
// changes nothing. A new file is shown at once only if a display already exists; otherwise it is
// just remembered until the open button is used.
void CThemesDesignerPage::slot_QMLFileClicked()
{
    const QString file = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open Css"), m_pUi->LE_QMLFile->text(),
                                                      QStringLiteral("*.qml"));
    if (file.isEmpty())
        return;
    m_pUi->LE_QMLFile->setText(file);
    CSettings::GetInstance()->SetQMLTestFile(file, nullptr, true);
    if (gDisplay)
        slot_QMLFileOpenClicked();
}

void CThemesDesignerPage::slot_QMLFileOpenClicked()
{
    // The guarded pointer becomes null when the display is destroyed, so the next click makes a
    // new one. While it lives, the same display is given the new source.
    if (!gDisplay)
        gDisplay = new CQMLDisplay(QString(), Themes::General(), CustomQml::eQml2);
    gDisplay->SetSource(QUrl::fromLocalFile(m_pUi->LE_QMLFile->text()).toString());
    if (QWidget* pWidget = gDisplay->GetWidget())
        pWidget->show();
}
