#pragma once

// A table scene for the pot, dealing, chip, option, button and information
// elements: a small own layout (theme 2 of the table kind) with every alias
// they name, laid out so that no two clickable items overlap, and a trace of
// what an element reports: its signals, the table sounds and the flights of
// its move animations, in the order they happen.

#include "CCustomScene.h"
#include "CSceneContainerItem.h"
#include "CGameModel.h"
#include "CSceneAnimation.h"
#include "CSettings.h"
#include "CSceneElement.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CTableRecorder.h"
#include "CTableSounds.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "ThemeTestKind.h"
#include "TableSceneFixture.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTest>

#include <memory>

namespace ElementsScene {

const int OwnTheme = 2;

inline QString OwnDir()
{
    return Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("pokertable")), OwnTheme);
}

inline QByteArray Pix(const QString& alias, int x, int y, int w = 60, int h = 30)
{
    return QStringLiteral("<pix alias='%1' x='%2' y='%3' w='%4' h='%5'/>").arg(alias).arg(x).arg(y).arg(w).arg(h).toUtf8();
}

inline QByteArray Txt(const QString& alias, int x, int y, int w = 60, int h = 30)
{
    return QStringLiteral("<txt alias='%1' x='%2' y='%3' w='%4' h='%5'/>").arg(alias).arg(x).arg(y).arg(w).arg(h).toUtf8();
}

inline QByteArray Container(const QString& alias, const QByteArray& children)
{
    return "<container alias='" + alias.toUtf8() + "' x='0' y='0'>" + children + "</container>";
}

// Every look of a button of a type, stacked at one place.
inline QByteArray ButtonLooks(const QString& type, int x, int y)
{
    QByteArray out;
    for (const QString& state : {QString(), QStringLiteral(".hovered"), QStringLiteral(".disabled")}) {
        const QString base = QStringLiteral("button.") + type + state;
        out += Pix(base + QStringLiteral(".normal"), x, y) + Pix(base + QStringLiteral(".checked"), x, y);
        out += Txt(base + QStringLiteral(".text"), x, y) + Txt(base + QStringLiteral(".text.checked"), x, y);
    }
    return out;
}

inline QByteArray CheckBoxLooks(const QString& type, int x, int y)
{
    QByteArray out;
    for (const QString& state : {QString(), QStringLiteral(".hovered"), QStringLiteral(".disabled")}) {
        const QString base = QStringLiteral("checkbox.") + type + state;
        out += Pix(base + QStringLiteral(".unchecked"), x, y) + Pix(base + QStringLiteral(".checked"), x, y);
        out += Txt(base + QStringLiteral(".text"), x + 62, y, 70);
    }
    return out;
}

inline QByteArray OwnLayout(const QByteArray& settings)
{
    QByteArray e;
    // Top bar: buttons and hand numbers.
    e += ButtonLooks(QStringLiteral("leavetable"), 10, 10) + ButtonLooks(QStringLiteral("more"), 80, 10) +
         ButtonLooks(QStringLiteral("checkboxes"), 150, 10) + ButtonLooks(QStringLiteral("currenthand"), 220, 10) +
         ButtonLooks(QStringLiteral("previoushand"), 290, 10);
    e += Txt(QStringLiteral("gameinfo.currentheader"), 10, 50) + Txt(QStringLiteral("gameinfo.currentvalue"), 80, 50) +
         Txt(QStringLiteral("gameinfo.previousheader"), 150, 50) +
         Txt(QStringLiteral("gameinfo.previousvalue"), 220, 50) + Pix(QStringLiteral("tourninfo.symbol"), 300, 50) +
         Txt(QStringLiteral("tourninfo.clock"), 370, 50);
    QByteArray more;
    const char* entries[] = {"options", "tolobby", "handhistory", "rebuy", "deposit", "sitonsimilar"};
    for (int i = 0; i < 6; ++i)
        more += ButtonLooks(QStringLiteral("moremenu.") + QLatin1String(entries[i]), 10 + 70 * i, 90);
    more += ButtonLooks(QStringLiteral("moremenu.totrnlobby"), 80, 90); // the lobby's place
    more += Pix(QStringLiteral("more.menu.bg"), 10, 125, 420, 20);
    e += Container(QStringLiteral("container.more.menu"), more);
    // Option menu and its sub-menu.
    e += Container(QStringLiteral("container.checkboxes.menu"),
                   CheckBoxLooks(QStringLiteral("automuck"), 10, 160) +
                       CheckBoxLooks(QStringLiteral("dealmeoutnexthand"), 150, 160) +
                       CheckBoxLooks(QStringLiteral("dealmeoutnextbigblind"), 290, 160) +
                       ButtonLooks(QStringLiteral("dealmeoutmenu"), 430, 160) +
                       Pix(QStringLiteral("checkboxes.background"), 10, 195, 500, 20));
    e += Container(QStringLiteral("container.checkboxes.dealmeout.menu"),
                   ButtonLooks(QStringLiteral("dealmeoutonalltables"), 10, 230) +
                       ButtonLooks(QStringLiteral("imbackonalltables"), 80, 230) +
                       Pix(QStringLiteral("dealmeout.menu.background"), 150, 230, 100, 30));
    // Dealing: the dealer point, the flying board card, the board and burn places.
    e += Pix(QStringLiteral("table.animationdealercard"), 380, 270, 20, 28) +
         Pix(QStringLiteral("table.animationtablecard"), 380, 300, 20, 28);
    for (int k = 1; k <= 5; ++k)
        e += Container(QStringLiteral("container.card.table.card%1").arg(k),
                       Pix(QStringLiteral("table.card%1.place").arg(k), 200 + 40 * k, 340, 20, 28));
    e += Container(QStringLiteral("container.burncards"), Pix(QStringLiteral("table.burnplace"), 100, 340, 20, 28));
    // Seats: their box, flying card, bet place and flying chips.
    for (int p = 1; p <= 10; ++p) {
        const QString place = QStringLiteral("player%1").arg(p);
        const int x = 75 * p - 60;
        e += Container(QStringLiteral("container.") + place, Pix(place + QStringLiteral(".box"), x, 400, 50, 30));
        e += Pix(place + QStringLiteral(".animationcard"), x, 400, 20, 28);
        e += Container(QStringLiteral("container.chipitem.") + place + QStringLiteral(".bet"),
                       Pix(place + QStringLiteral(".bet.chips"), x, 450, 40, 40));
        e += Pix(place + QStringLiteral(".anim.chips"), x, 450, 40, 40);
    }
    // Pots.
    for (int k = 1; k <= 9; ++k)
        e += Container(QStringLiteral("container.chipitem.pot%1").arg(k),
                       Pix(QStringLiteral("pot%1.chips").arg(k), 80 * k - 70, 510, 40, 40) +
                           Txt(QStringLiteral("pot%1.value").arg(k), 80 * k - 70, 555, 70, 20));
    return "<?xml version='1.0'?><viewdata version='1.0' w='800' h='600'>" + settings + "<elements>" + e +
           "</elements></viewdata>";
}

inline bool WriteOwnLayout(const QByteArray& settings = QByteArray())
{
    QDir().mkpath(OwnDir() + QStringLiteral("/tv"));
    const QByteArray config = ThemeFiles::Config(
        "<component name='tableview'><any><customview src='tv/table.xml'/></any></component>");
    return ThemeFiles::Write(OwnDir() + QStringLiteral("/config.xml"), config) &&
           ThemeFiles::Write(OwnDir() + QStringLiteral("/tv/table.xml"), OwnLayout(settings));
}

inline bool MakeOwnTheme()
{
    return ThemeFiles::Make(QStringLiteral("pokertable"), OwnTheme, ThemeFiles::Info(), ThemeFiles::Config("")) &&
           WriteOwnLayout();
}

inline void UseOwnTheme()
{
    Themes::PokerTable()->SetThemeID(OwnTheme);
    Themes::PokerTable()->GetElement()->Reload();
    SpinEventLoop();
}

// A test installation in English with the shipped card and chip themes and
// the own table theme in use, animations on.
inline bool StartOwnTheme(CTranslationFixture& fixture)
{
    if (!fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                         {QStringLiteral("theme_pokertable=1,2"), QStringLiteral("theme_cardfaces=1"),
                          QStringLiteral("theme_cardback=1"), QStringLiteral("theme_chips=1")}) ||
        !MakeOwnTheme() || !fixture.Start(2))
        return false;
    CSettings::GetInstance()->SetThemePokerTable(OwnTheme, nullptr, false);
    CSettings::GetInstance()->SetAnimationsOff(false, nullptr, false);
    UseOwnTheme();
    return true;
}

// One table as the view controller holds it, on the own layout, in play money.
struct STable : STableScene
{
    explicit STable(int seats = 6) : STableScene(seats) { model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY); }

    void Release(const QGraphicsItem& item) { STableScene::Release(At(item)); }
    // Moves the pointer onto the item, or off every item: the view keeps
    // the hover state of what lies under the pointer when its scene changes,
    // where a bare hover event would be undone.
    void Hover(const QGraphicsItem& item, bool enter)
    {
        const QPoint pos = enter ? At(item) : Outside();
        QMouseEvent move(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
};

// What an element reported, in order: "ChangePot(0, 300)" for its signals,
// "sound sound_chipstopot" for table sounds, and
// "fly player3.animationcard table.animationdealercard>container.player3 60"
// when one of the given animations starts (from > to, duration in ms).
class CTrace : public QObject
{
public:
    CTrace(QObject* element, const QList<CSceneMoveAnimation*>& animations)
    {
        new CSignalTap(
            element,
            [this](const QMetaMethod& method, const QVariantList& args) {
                QStringList parts;
                for (const QVariant& v : args) {
                    if (v.userType() == qMetaTypeId<GameDefines::CardEffectFlags>())
                        parts << QString::number(int(v.value<GameDefines::CardEffectFlags>()));
                    else
                        parts << CTableRecorder::FormatValue(v);
                }
                const QString name = QString::fromLatin1(method.name()).mid(int(qstrlen("signal_")));
                m_lstLines << name + QLatin1Char('(') + parts.join(QLatin1String(", ")) + QLatin1Char(')');
            },
            this);
        connect(CTableSounds::GetInstance(), &CTableSounds::signal_PlaySound, this,
                [this](CTableSounds::TableSounds, QString key) { m_lstLines << QStringLiteral("sound ") + key; });
        for (CSceneMoveAnimation* animation : animations) {
            connect(animation->GetPositionAnimation(), &QAbstractAnimation::stateChanged, this,
                    [this, animation](QAbstractAnimation::State now, QAbstractAnimation::State) {
                        if (now == QAbstractAnimation::Running)
                            m_lstLines << Flight(*animation);
                    });
        }
    }

    static QString Alias(CSceneElement* element) { return element ? element->GetAlias() : QStringLiteral("-"); }

    static QString Flight(CSceneMoveAnimation& animation)
    {
        QString from = Alias(animation.GetElementStartOrginal());
        QString to = Alias(animation.GetElementEndOrginal());
        if (animation.GetAnimationType() == CSceneMoveAnimation::AT_EndToStart)
            std::swap(from, to);
        return QStringLiteral("fly %1 %2>%3 %4")
            .arg(Alias(animation.GetElementToAnimateOrginal()), from, to)
            .arg(animation.GetDuration());
    }

    QStringList Lines() const { return m_lstLines; }
    // The lines that start with one of the prefixes ("fly", "sound", "ChangePot").
    QStringList Lines(const QStringList& prefixes) const
    {
        QStringList out;
        for (const QString& line : m_lstLines) {
            for (const QString& prefix : prefixes) {
                if (line.startsWith(prefix)) {
                    out << line;
                    break;
                }
            }
        }
        return out;
    }
    int Count(const QString& prefix) const { return Lines(QStringList{prefix}).size(); }
    void Clear() { m_lstLines.clear(); }

private:
    QStringList m_lstLines;
};

} // namespace ElementsScene
