/*
 * Holds working copies of the tag names and colours between the form and the tagging model. The
 * copies are filled from the model, shown by UpdateElements and written back by Apply. Clicks and
 * text changes arrive with a widget name, from which TagNumber takes the tag to alter; such an
 * edit also sets m_bChanged, without which Apply does nothing. Signals from the model and from the
 * login state load the copies afresh.
 */
#include "CPlayerTagsEditController.h"

#include "CDynamicWidget.h"
#include "CPlayerTaggingModel.h"
#include "CPlayerTagsEditViewController.h"
#include "CTableOptionsPage.h"
#include "CUserInfo.h"

#include <QColorDialog>

CPlayerTagsEditController::CPlayerTagsEditController(QObject* parent) : CUiController(parent)
{
    m_pView = new CPlayerTagsEditViewController(this);
    // Connected before Init, because Init already emits icons by way of ChangeTranslation and
    // UpdateElements; a later connection would miss them.
    connect(this, &CPlayerTagsEditController::signal_SetPushButtonIcon, m_pView.data(),
            &CPlayerTagsEditViewController::slot_SetPushButtonIcon);
    connect(CPlayerTaggingModel::GetInstance(), &CPlayerTaggingModel::signal_PlayerTagsChanged, this,
            &CPlayerTagsEditController::slot_PlayerTagsChanged);
    connect(CUserInfo::GetInstance(), &CUserInfoDataModel::signal_LoginStateChanged, this,
            &CPlayerTagsEditController::slot_LoginStateChanged);
    Init();
    UpdateElements();
}

CPlayerTagsEditController::~CPlayerTagsEditController() = default;

void CPlayerTagsEditController::Init()
{
    // The view is set up and attached first, so that the texts and icons sent below have a form to
    // go to.
    m_pView->Init();
    SetView(m_pView);
    LoadPlayerTags();
    SetTranslationKey(QStringLiteral("PB_RestoreDefault"), QStringLiteral("RESTORE_DEFAULT"), QStringLiteral("CORE"));
    SetTranslationKey(QStringLiteral("LB_ColorHeader"), QStringLiteral("TAGDIAL_COLOR"), QStringLiteral("PLAYERTAGGING"));
    SetTranslationKey(QStringLiteral("LB_DescriptionHeader"), QStringLiteral("TAG_DESCRIPTION_HEADER"),
                      QStringLiteral("PLAYERTAGGING"));
    ChangeTranslation();
}

QColor CPlayerTagsEditController::GetWorkingColor(int tag) const
{
    // Tags count from 1, so the arrays have TagCount + 1 entries and entry 0 stays unused. A
    // number outside 1 to 10 gives an invalid colour.
    return tag >= 1 && tag <= TagCount ? m_Colors[tag] : QColor();
}

QString CPlayerTagsEditController::GetWorkingName(int tag) const
{
    return tag >= 1 && tag <= TagCount ? m_strNames[tag] : QString();
}

QString CPlayerTagsEditController::CleanName(const QString& name)
{
    QString clean;
    // Filtering can only shorten the name, so one allocation is enough.
    clean.reserve(name.size());
    for (const QChar c : name) {
        // Line breaks and other control characters have no place in a
        // one-line name.
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            clean.append(c);
    }
    // The cut comes after the filter, so dropped characters do not use up the limit: 30 letters
    // with a tab among them keep all 30. The count is in QChar units, not in visible characters.
    return clean.left(CPlayerTagsEditViewController::MaxNameLength);
}

int CPlayerTagsEditController::TagNumber(const QString& identifier, const QString& prefix)
{
    // With the prefix "PB_ColorTag", "PB_ColorTag10" leaves "10" and gives 10, "PB_ColorTag11" is
    // out of range and gives 0, and the bare prefix fails in toInt and gives 0 too. As 0 is no
    // tag, callers can use the result directly as a condition.
    if (!identifier.startsWith(prefix))
        return 0;
    bool ok = false;
    const int tag = identifier.mid(prefix.size()).toInt(&ok);
    return ok && tag >= 1 && tag <= TagCount ? tag : 0;
}

void CPlayerTagsEditController::LoadPlayerTags()
{
    CPlayerTaggingModel* pModel = CPlayerTaggingModel::GetInstance();
    for (int n = 1; n <= TagCount; ++n) {
        m_Colors[n] = pModel->GetColor(unsigned(n));
        m_strNames[n] = pModel->GetText(unsigned(n));
    }
}

void CPlayerTagsEditController::UpdateElements()
{
    for (int n = 1; n <= TagCount; ++n) {
        const QString number = QString::number(n);
        // Goes out as a signal because the icon has its own slot in the view, apart from the text
        // properties.
        emit signal_SetPushButtonIcon(QStringLiteral("PB_ColorTag") + number, CPlayerTaggingModel::GetIcon(m_Colors[n]));
        // Names are the player's own text: shown as they are, never translated.
        SetTranslationText(QStringLiteral("LE_Tag") + number, m_strNames[n]);
    }
}

void CPlayerTagsEditController::ChangeTranslation()
{
    LoadPlayerTags();
    UpdateElements();
}

void CPlayerTagsEditController::slot_PushButtonClicked(QString identifier)
{
    // Checked before the fixed names; a result of 0 means the button is no colour button and the
    // search goes on.
    if (const int tag = TagNumber(identifier, QStringLiteral("PB_ColorTag"))) {
        ChooseColor(tag);
        return;
    }
    if (identifier == QLatin1String("PB_RestoreDefault")) {
        CMessageBox* pBox = CMessageBox::YesNo(
            this, QStringLiteral("RESTORE_TAGS_HEADER"), QStringLiteral("PLAYERTAGGING"),
            QStringLiteral("RESTORE_TAGS_MESSAGE"), QStringLiteral("PLAYERTAGGING"), Qt::AlignHCenter | Qt::AlignVCenter,
            m_pView ? m_pView->GetDynamicWidget() : nullptr, Qt::WindowModal);
        // The answer comes later through this signal, so nothing has been restored yet when the
        // click handler returns.
        connect(pBox, &CMessageBox::signal_ButtonClicked, this, &CPlayerTagsEditController::slot_RestoreDefaultDecision);
        return;
    }
    CUiController::slot_PushButtonClicked(identifier);
}

void CPlayerTagsEditController::ChooseColor(int tag)
{
    // The colour dialog runs an event loop of its own: the options dialog may
    // finish this page, and with it this controller, before it returns.
    const QPointer<CPlayerTagsEditController> self(this);
    const QColor chosen = QColorDialog::getColor(m_Colors[tag], nullptr, QString());
    if (!self) {
        qCWarning(lcTableOptions) << "the player tags page was closed while its colour dialog was open";
        return;
    }
    // A cancelled dialog returns an invalid colour; the old one stays and the page does not count
    // as changed.
    if (!chosen.isValid())
        return;
    m_Colors[tag] = chosen;
    // This rewrites the name fields as well, from m_strNames, so names already received by
    // slot_LineEditChanged are kept.
    UpdateElements();
    m_bChanged = true;
}

void CPlayerTagsEditController::slot_LineEditChanged(QString identifier, QString text)
{
    if (const int tag = TagNumber(identifier, QStringLiteral("LE_Tag"))) {
        // The copy is cleaned at once, so GetWorkingName never returns the raw input of the field.
        m_strNames[tag] = CleanName(text);
        m_bChanged = true;
        return;
    }
    CUiController::slot_LineEditChanged(identifier, text);
}

void CPlayerTagsEditController::slot_RestoreDefaultDecision(CMessageBox::EButtonID button)
{
    // Any other answer leaves the model as it is.
    if (button == CMessageBox::BUTTON_YES)
        CPlayerTaggingModel::GetInstance()->RestoreDefault();
}

void CPlayerTagsEditController::slot_PlayerTagsChanged()
{
    LoadPlayerTags();
    UpdateElements();
}

void CPlayerTagsEditController::slot_LoginStateChanged(bool)
{
    // Edits belong to the player who made them: after a logout or another
    // login they are dropped, not written to someone else's tags.
    m_bChanged = false;
    LoadPlayerTags();
    UpdateElements();
}

void CPlayerTagsEditController::Apply()
{
    if (!m_bChanged)
        return;
    CPlayerTaggingModel* pModel = CPlayerTaggingModel::GetInstance();
    // Without a login there is no player to save for, so the pending edits are given up instead of
    // waiting for the next Apply.
    if (!CUserInfo::GetInstance()->IsLoggedIn()) {
        m_bChanged = false;
        return;
    }
    for (int n = 1; n <= TagCount; ++n) {
        const QString name = CleanName(m_strNames[n]);
        // SetText is called just for names that differ from the model's, whereas valid colours are
        // set without a comparison.
        if (name != pModel->GetText(unsigned(n)))
            pModel->SetText(unsigned(n), name);
        // An invalid colour is not passed on, so the model keeps the one it has.
        if (m_Colors[n].isValid())
            pModel->SetColor(unsigned(n), m_Colors[n]);
    }
    // One save after the loop covers all ten tags.
    pModel->Save();
    m_bChanged = false;
}
