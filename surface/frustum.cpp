// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/frustum.h"

#include "platform/extended.h"
#include "platform/text_to_float.h"

void TFrustum::ReadInputs(const QString& top, const QString& bottom, const QString& height)
{
    AD = StoreDouble(StrToFloat(top));
    BC = StoreDouble(StrToFloat(bottom));
    MN = StoreDouble(StrToFloat(height));
}

bool TFrustum::InputsAccepted() const { return !(AD < 0 || AD >= BC || MN < 0); }

void TFrustum::Derive()
{
    OM = StoreDouble(Extended(MN) * AD / (Extended(BC) - AD));
    ON = StoreDouble(Extended(MN) + OM);
    OC = StoreDouble(Sqrt(Extended(ON) * ON + (Extended(BC) / 2) * (Extended(BC) / 2)));
    OD = StoreDouble(Extended(OC) * OM / ON);
    DC = StoreDouble(Extended(OC) - OD);
    ArcBC = StoreDouble(Pi * BC);
    ArcAD = StoreDouble(Pi * AD);
    // Half the angle of the sector whose outer arc, of radius OC, is as long
    // as the bottom circumference.
    HalfSector = StoreDouble(Extended(ArcBC) / OC / 2);
}

QString RejectedInputText() { return QStringLiteral("　　不適切なデータ　　"); }
