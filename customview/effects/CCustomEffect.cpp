/*
 * Turns an effect text such as "scroll;600;fromleft" into a graphics effect for a scene element.
 * The text is offered to one effect class after another, and the first whose keyword, field count
 * and values fit builds the effect. Directional effects run a step from 0 to 1000 and paint parts
 * of a picture captured once; blur, opacity, colorize and shadow leave the painting to Qt and need
 * at most a timer. At the end of its time an effect is handed to the element's FinishEffect by a
 * queued call. An effect whose element had a view when it was made is also deleted after that view
 * is destroyed.
 */
#include "CCustomEffect.h"

#include "CCustomScene.h"
#include "CCustomView.h"
#include "CSceneAnimation.h"
#include "CSceneElement.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

// The fields of an effect text for `keyword` with exactly `count` fields and
// a decimal duration; false when the text is not of that kind.
bool Fields(const QString& text, const char* keyword, int count, QStringList& fields, unsigned int& duration)
{
    if (!text.startsWith(QLatin1String(keyword)))
        return false;
    // Empty parts count as fields, so "scroll;;fromleft" has three and fails only at its duration,
    // while a trailing semicolon adds a fourth and fails the count.
    fields = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() != count)
        return false;
    bool ok = false;
    // Base 10 and unsigned: "-5", "1.5" and "0x10" are all refused.
    duration = fields.at(1).toUInt(&ok, 10);
    return ok;
}

// A finite real number; "inf" and "nan" are no sizes.
bool Real(const QString& text, double& value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

bool Colour(const QString& text, QColor& colour)
{
    colour.setNamedColor(text);
    return colour.isValid();
}

// Without a scene both factors are 1.0, so sizes are taken as written in the text.
void Factors(CSceneElement* element, double& sx, double& sy)
{
    CCustomScene* pScene = element->GetScene();
    sx = pScene ? pScene->GetScaleFactorX() : 1.0;
    sy = pScene ? pScene->GetScaleFactorY() : 1.0;
}

// The effect goes with the element's view.
template <typename Effect> Effect* Adopt(Effect* effect, CSceneElement* element)
{
    // The effect is the receiver, so the connection disappears with it if the element removes it
    // first.
    if (CCustomView* pView = element->GetView())
        QObject::connect(pView, &QObject::destroyed, effect, &QObject::deleteLater);
    return effect;
}

// Hands the effect back to its element on the next turn of the event loop:
// the element replaces or removes (deletes) the effect, which must not
// happen inside the effect's own timer or animation signal. An effect that
// is gone by then took the call with it.
void FinishLater(QGraphicsEffect* effect, CSceneElement* element)
{
    QMetaObject::invokeMethod(
        effect,
        [effect, element] {
            // An element that has no view by then is left alone. The element is held as a bare
            // pointer and only the end of the effect cancels the call, so an effect must not
            // outlive its element.
            if (element->GetView())
                element->FinishEffect(effect);
        },
        Qt::QueuedConnection);
}

void FinishAfter(QGraphicsEffect* effect, unsigned int duration, CSceneElement* element)
{
    // A duration of 0 sets no timer: the effect stays until something else replaces or removes it.
    if (duration == 0)
        return;
    // The timer takes an int, so 3000000000 ms is cut to INT_MAX instead of turning negative. With
    // the effect as context, the timer is dropped if the effect is deleted earlier.
    QTimer::singleShot(int(qMin(duration, unsigned(INT_MAX))), effect, [effect, element] { FinishLater(effect, element); });
}

// Offsets are whole pixels; a shadow further away than any picture is held there.
int Offset(double value)
{
    // Bounded before the conversion, since a double outside the range of int has no defined
    // result. 40000 becomes 16384, and -2.7 becomes -2 because the fraction is cut off.
    return int(qBound(-16384.0, value, 16384.0));
}

template <typename Directional> QGraphicsEffect* CreateDirectional(CSceneElement* element, const QString& text,
                                                                    const char* keyword)
{
    QStringList fields;
    unsigned int duration = 0;
    if (!Fields(text, keyword, 3, fields, duration))
        return nullptr;
    CCustomStretchEffect::EffectDirection direction;
    if (!CCustomStretchEffect::ParseDirection(fields.at(2), direction))
        return nullptr;
    return Adopt(new Directional(element, direction, duration), element);
}

} // namespace

// Null means that there is no element, no text, or no class that accepts the text. The effect is
// returned without being installed on the element; that is left to the caller.
QGraphicsEffect* CCustomEffect::CreateEffect(CSceneElement* element, const QString& text)
{
    if (!element || text.isEmpty())
        return nullptr;
    using Factory = QGraphicsEffect* (*)(CSceneElement*, const QString&);
    for (Factory factory : {&CCustomStretchEffect::CreateEffect, &CCustomScrollEffect::CreateEffect,
                            &CCustomRollEffect::CreateEffect, &CCustomBlurEffect::CreateEffect,
                            &CCustomOpacityEffect::CreateEffect, &CCustomColorizeEffect::CreateEffect,
                            &CCustomDropShadowEffect::CreateEffect}) {
        if (QGraphicsEffect* pEffect = factory(element, text))
            return pEffect;
    }
    return nullptr;
}

// Directional effects

bool CCustomStretchEffect::ParseDirection(const QString& text, EffectDirection& direction)
{
    // The index is cast to EffectDirection, so the names must stand in the order of the enum's
    // values. Case is ignored: "FromLeft" is found at index 3.
    static const char* const names[] = {"fromtop", "fromright", "frombottom", "fromleft",
                                        "totop",   "toright",   "tobottom",   "toleft"};
    const QString lower = text.toLower();
    for (int i = 0; i < 8; ++i) {
        if (lower == QLatin1String(names[i])) {
            direction = EffectDirection(i);
            return true;
        }
    }
    return false;
}

CCustomStretchEffect::CCustomStretchEffect(CSceneElement* element, EffectDirection direction, unsigned int duration)
    : m_eDirection(direction), m_Animation(this, QByteArrayLiteral("step")), m_pElement(element)
{
    m_Animation.setDuration(int(qMin(duration, unsigned(INT_MAX))));
    m_Animation.setStartValue(0);
    m_Animation.setEndValue(1000);
    connect(&m_Animation, &QAbstractAnimation::finished, this, &CCustomStretchEffect::slot_AnimationFinished);
    // The start waits for the event loop, which leaves the caller time to install the effect
    // before the first step.
    QTimer::singleShot(0, this, [this] { m_Animation.start(); });
}

CCustomStretchEffect::~CCustomStretchEffect() = default;

QGraphicsEffect* CCustomStretchEffect::CreateEffect(CSceneElement* element, const QString& text)
{
    return CreateDirectional<CCustomStretchEffect>(element, text, "stretch");
}

void CCustomStretchEffect::SetStep(int step)
{
    // Kept for any repaint; a repaint of its own only at a frame's pace.
    m_iStep = step;
    if (SceneFrames::IsStepDue(m_Animation, m_iLastDrawnMs))
        update();
}

void CCustomStretchEffect::slot_AnimationFinished()
{
    FinishLater(this, m_pElement);
}

// dw and dh come in as the full size and are saved before they are overwritten. The source
// rectangle stays untouched, so the whole picture is squeezed into the target. With W = 200 and pw
// = 50, ED_FromRight gives dx = 150 and dw = 50: the full picture, pressed into the right 50
// pixels.
void CCustomStretchEffect::GetRects(double pw, double ph, double& dx, double& dy, double& dw, double& dh, double&,
                                    double&, double&, double&)
{
    const double W = dw;
    const double H = dh;
    switch (m_eDirection) {
    case ED_FromTop: dh = ph; break;
    case ED_FromRight: dw = pw; dx = W - pw; break;
    case ED_FromBottom: dh = ph; dy = H - ph; break;
    case ED_FromLeft: dw = pw; break;
    case ED_ToTop: dh = H - ph; break;
    case ED_ToRight: dw = W - pw; dx = pw; break;
    case ED_ToBottom: dh = H - ph; dy = ph; break;
    case ED_ToLeft: dw = W - pw; break;
    }
}

void CCustomStretchEffect::draw(QPainter* painter)
{
    const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);
    const int W = qRound(bounds.width());
    const int H = qRound(bounds.height());
    if (m_Image.isNull()) {
        // Captured once: the item is not drawn again while the effect runs.
        QPoint offset;
        m_Image = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect).toImage();
    }
    if (m_Image.isNull() || W <= 0 || H <= 0)
        return;
    // The product is formed in 64 bits so that a large width times the step cannot overflow. A
    // width of 1000 at step 250 gives 250.
    const double pw = double(qint64(W) * m_iStep) / 1000.0;
    const double ph = double(qint64(H) * m_iStep) / 1000.0;
    double dx = 0, dy = 0, dw = W, dh = H;
    double sx = 0, sy = 0, sw = W, sh = H;
    GetRects(pw, ph, dx, dy, dw, dh, sx, sy, sw, sh);
    // Only the target moves to the item's place, as the source counts from the picture's own
    // corner. The shift must follow GetRects, because the roll effect copies dx and dy into its
    // source.
    dx += bounds.left();
    dy += bounds.top();
    const QRect target{int(dx), int(dy), int(dw), int(dh)};
    const QRect source{int(sx), int(sy), int(sw), int(sh)};
    // At step 0 a "from" direction has an empty target, and at step 1000 a "to" direction has one.
    // Nothing may be drawn then; QImage::copy would even return the whole picture for a null
    // rectangle.
    if (target.width() <= 0 || target.height() <= 0 || source.width() <= 0 || source.height() <= 0)
        return;
    painter->drawImage(target, m_Image.copy(source));
}

QGraphicsEffect* CCustomScrollEffect::CreateEffect(CSceneElement* element, const QString& text)
{
    return CreateDirectional<CCustomScrollEffect>(element, text, "scroll");
}

// Source and target have the same size, so the picture moves without being scaled. With W = 200
// and pw = 50, ED_FromLeft shows the picture's columns from 150 on at the left edge: its right
// side comes in first.
void CCustomScrollEffect::GetRects(double pw, double ph, double& dx, double& dy, double& dw, double& dh, double& sx,
                                   double& sy, double& sw, double& sh)
{
    const double W = dw;
    const double H = dh;
    switch (m_eDirection) {
    case ED_FromTop: dh = ph; sy = H - ph; sh = ph; break;
    case ED_FromRight: dw = pw; dx = W - pw; sw = pw; break;
    case ED_FromBottom: dh = ph; dy = H - ph; sh = ph; break;
    case ED_FromLeft: dw = pw; sx = W - pw; sw = pw; break;
    case ED_ToTop: dh = H - ph; sy = ph; sh = H - ph; break;
    case ED_ToRight: dw = W - pw; dx = pw; sw = W - pw; break;
    case ED_ToBottom: dh = H - ph; dy = ph; sh = H - ph; break;
    case ED_ToLeft: dw = W - pw; sx = pw; sw = W - pw; break;
    }
}

QGraphicsEffect* CCustomRollEffect::CreateEffect(CSceneElement* element, const QString& text)
{
    return CreateDirectional<CCustomRollEffect>(element, text, "roll");
}

// The source is the target itself, so the picture stands still and is uncovered or covered in
// place. With W = 200 and pw = 50, ED_FromRight draws columns 150 to 199 exactly where they
// belong.
void CCustomRollEffect::GetRects(double pw, double ph, double& dx, double& dy, double& dw, double& dh, double& sx,
                                 double& sy, double& sw, double& sh)
{
    CCustomStretchEffect::GetRects(pw, ph, dx, dy, dw, dh, sx, sy, sw, sh);
    sx = dx;
    sy = dy;
    sw = dw;
    sh = dh;
}

// Effects Qt draws

CCustomBlurEffect::CCustomBlurEffect(CSceneElement* element, unsigned int duration, double radius)
    : m_pElement(element)
{
    setBlurRadius(radius);
    FinishAfter(this, duration, element);
}

QGraphicsEffect* CCustomBlurEffect::CreateEffect(CSceneElement* element, const QString& text)
{
    QStringList fields;
    unsigned int duration = 0;
    double radius = 0;
    if (!Fields(text, "blur", 3, fields, duration) || !Real(fields.at(2), radius))
        return nullptr;
    double sx, sy;
    Factors(element, sx, sy);
    // A blur has one radius for both axes, so the smaller factor is used: radius 4 with factors 2
    // and 1.5 gives 6.
    return Adopt(new CCustomBlurEffect(element, duration, radius * qMin(sx, sy)), element);
}

void CCustomBlurEffect::slot_AnimationFinished()
{
    FinishLater(this, m_pElement);
}

CCustomOpacityEffect::CCustomOpacityEffect(CSceneElement* element, unsigned int duration, double opacity)
    : m_pElement(element)
{
    // Qt holds the value between 0 and 1, so an opacity of 1.5 in the text acts as 1.
    setOpacity(opacity);
    FinishAfter(this, duration, element);
}

QGraphicsEffect* CCustomOpacityEffect::CreateEffect(CSceneElement* element, const QString& text)
{
    QStringList fields;
    unsigned int duration = 0;
    double opacity = 0;
    if (!Fields(text, "opacity", 3, fields, duration) || !Real(fields.at(2), opacity))
        return nullptr;
    return Adopt(new CCustomOpacityEffect(element, duration, opacity), element);
}

void CCustomOpacityEffect::slot_AnimationFinished()
{
    FinishLater(this, m_pElement);
}

CCustomColorizeEffect::CCustomColorizeEffect(CSceneElement* element, unsigned int duration, QColor colour,
                                             double strength)
    : m_pElement(element)
{
    setColor(colour);
    setStrength(strength);
    FinishAfter(this, duration, element);
}

QGraphicsEffect* CCustomColorizeEffect::CreateEffect(CSceneElement* element, const QString& text)
{
    QStringList fields;
    unsigned int duration = 0;
    QColor colour;
    double strength = 0;
    // Fields are colour, then strength. Fields must be tested first: it proves that there are
    // four, and reading an index beyond the list is not allowed.
    if (!Fields(text, "colorize", 4, fields, duration) || !Colour(fields.at(2), colour) ||
        !Real(fields.at(3), strength))
        return nullptr;
    return Adopt(new CCustomColorizeEffect(element, duration, colour, strength), element);
}

void CCustomColorizeEffect::slot_AnimationFinished()
{
    FinishLater(this, m_pElement);
}

CCustomDropShadowEffect::CCustomDropShadowEffect(CSceneElement* element, unsigned int duration, double radius,
                                                 QColor colour, QPoint offset)
    : m_pElement(element)
{
    setBlurRadius(radius);
    setColor(colour);
    setOffset(offset);
    FinishAfter(this, duration, element);
}

QGraphicsEffect* CCustomDropShadowEffect::CreateEffect(CSceneElement* element, const QString& text)
{
    QStringList fields;
    unsigned int duration = 0;
    double radius = 0, x = 0, y = 0;
    QColor colour;
    if (!Fields(text, "shadow", 6, fields, duration) || !Real(fields.at(2), radius) || !Colour(fields.at(3), colour) ||
        !Real(fields.at(4), x) || !Real(fields.at(5), y))
        return nullptr;
    double sx, sy;
    Factors(element, sx, sy);
    // The offset is scaled for each axis by its own factor, the radius by the smaller one. With
    // factors 1.5 and 2, "shadow;0;4;#000000;3;2" gives radius 6 and the offset (4, 4), as 4.5
    // loses its fraction.
    return Adopt(new CCustomDropShadowEffect(element, duration, radius * qMin(sx, sy), colour,
                                             QPoint(Offset(x * sx), Offset(y * sy))),
                 element);
}

void CCustomDropShadowEffect::slot_AnimationFinished()
{
    FinishLater(this, m_pElement);
}
