#include "CGame2To7.h"

#include "CGameModel.h"
#include "CHandEvaluator.h"
#include "GameCards.h"
#include "GlobalsMoney.h"

#include <algorithm>
#include <iterator>

using namespace GameDefines;

CGame2To7::CGame2To7(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameBadugi(parent, controller, model)
{
    SetGameCards(5);
    GameStateChanged();
}

void CGame2To7::PlayerCardsChanged(quint8 seat)
{
    CGameBadugi::PlayerCardsChanged(seat);
}

GameDefines::CardDisplayType CGame2To7::GetDefaultCardDisplayType()
{
    return CDT_FIVE_CARDS;
}

bool CGame2To7::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    // The client rates no five-card draw hand: the line shows the cards only.
    return AddDrawMoveLine(move, seat, values, 5, CTranslationItem(), QString());
}

bool CGame2To7::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    if (type == CMT_DEALING_DOWN_CARDS) {
        AddDownCardsLine(seat, 5, DCF_DRAW_GAME);
        return true;
    }
    if (type != CMT_WINS || !m_pGameModel)
        return false;

    const quint32 amount = values ? values[0] : 0;
    const quint32 pot = values ? values[1] : 0;
    const GlobalDefines::MoneyType money = m_pGameModel->GetMoneyType();
    const QString pkrt = QStringLiteral("PKRT");
    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("CHAT_WINS"), pkrt);
    item.SetPlaceholder(QStringLiteral("#c#"), QString());
    item.SetPlaceholder(QStringLiteral("#money#"), Globals::MoneyToString(money, amount, true));
    item.SetPlaceholder(QStringLiteral("#winType#"), QString());
    QString history = QLatin1String("#name# wins ") + Globals::MoneyToHistoryString(money, amount) + QLatin1Char(' ');
    if (pot != 0) {
        item.SetPlaceholder(QStringLiteral("#pot#"), QStringLiteral("CHAT_SIDEPOT"), pkrt);
        history += QLatin1String("from side pot");
    } else {
        item.SetPlaceholder(QStringLiteral("#pot#"), QStringLiteral("CHAT_MAINPOT"), pkrt);
        history += QLatin1String("from main pot");
    }

    CTranslationItem handPart;
    if (values && values[3] <= 51) {
        quint8 c[5];
        for (int i = 0; i < 5; ++i)
            c[i] = CardOfValue(values, 3 + i);
        // Aces are high in deuce-to-seven; shown highest rank first.
        std::stable_sort(std::begin(c), std::end(c), [](quint8 a, quint8 b) {
            const int ra = a <= 51 ? GameCards::ucCardValuesAceHigh[a] : 0;
            const int rb = b <= 51 ? GameCards::ucCardValuesAceHigh[b] : 0;
            return ra > rb;
        });
        const quint32 strength = CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, true);
        CHandEvaluator::HandStrengthValue value;
        value.ulValue = strength;
        QString rating;
        CTranslationItem hand;
        if (value.GetCategory() == CHandEvaluator::HC_HIGH_CARD) {
            QStringList ranks;
            for (quint8 card : c)
                ranks << CHandEvaluator::GetHistoryCardShort(card);
            rating = ranks.join(QStringLiteral(", "));
            hand.SetText(rating);
        } else {
            rating = CHandEvaluator::GetHistoryHighStrength(strength);
            hand = CHandEvaluator::GetHighStrengthTranslation(strength);
        }
        if (!rating.isEmpty())
            history += QLatin1String(" with ") + rating;
        history += QLatin1String(" [ ") +
                   CHandEvaluator::GetHistoryCards(c[0], c[1], c[2], c[3], c[4], 255, 255, 255, 255, 255) +
                   QLatin1String(" ]");
        if (!hand.GetTranslatedText().isEmpty()) {
            handPart.SetTranslationKey(QStringLiteral("CHAT_WITHHAND"), pkrt);
            handPart.SetPlaceholder(QStringLiteral("#hand#"), hand);
            handPart.SetPlaceholder(QStringLiteral("#cards#"),
                                    CHandEvaluator::GetChatCardsShort(c[0], c[1], c[2], c[3], c[4], 255, 255, 255,
                                                                      255, 255));
        }
    }
    item.SetPlaceholder(QStringLiteral("#hand#"), handPart);
    item.SetPlaceholder(QStringLiteral("#kicker#"), QString());
    AddDealerLine(CT_DEALER_SUMMARY, seat, item, history);
    return true;
}

void CGame2To7::ShowBestHand(quint8 seat)
{
    Q_UNUSED(seat)
}
