// The handlers of the HP-GL/2 drawing mode that its dispatch table names. Each reads its own
// parameters from the reader; what it leaves, the reader skips.
#pragma once

#include "hpgl2/hpgl2_state.h"

namespace pentrace {

// Up to room numbers of the current instruction; returns how many were read.
int readNumbers(Hpgl2Pass& p, double* values, int room);

// Pen motion
void hpgl2PA(Hpgl2Pass& p);
void hpgl2PR(Hpgl2Pass& p);
void hpgl2PU(Hpgl2Pass& p);
void hpgl2PD(Hpgl2Pass& p);
void hpgl2PE(Hpgl2Pass& p);

// Arcs, circles, rectangles, wedges, polygons
void hpgl2AA(Hpgl2Pass& p);
void hpgl2AR(Hpgl2Pass& p);
void hpgl2AT(Hpgl2Pass& p);
void hpgl2RT(Hpgl2Pass& p);
void hpgl2CI(Hpgl2Pass& p);
void hpgl2RA(Hpgl2Pass& p);
void hpgl2RR(Hpgl2Pass& p);
void hpgl2EA(Hpgl2Pass& p);
void hpgl2ER(Hpgl2Pass& p);
void hpgl2WG(Hpgl2Pass& p);
void hpgl2EW(Hpgl2Pass& p);
void hpgl2PM(Hpgl2Pass& p);
void hpgl2FP(Hpgl2Pass& p);
void hpgl2EP(Hpgl2Pass& p);
void hpgl2FT(Hpgl2Pass& p);
void hpgl2AC(Hpgl2Pass& p);

// Labels
void hpgl2LB(Hpgl2Pass& p);
void hpgl2DT(Hpgl2Pass& p);
void hpgl2SI(Hpgl2Pass& p);
void hpgl2SR(Hpgl2Pass& p);
void hpgl2DI(Hpgl2Pass& p);
void hpgl2DR(Hpgl2Pass& p);
void hpgl2LO(Hpgl2Pass& p);
void hpgl2CP(Hpgl2Pass& p);
void hpgl2SM(Hpgl2Pass& p);
void hpgl2CO(Hpgl2Pass& p);
void hpgl2ES(Hpgl2Pass& p);

// Frame, pens and lines
void hpgl2IN(Hpgl2Pass& p);
void hpgl2DF(Hpgl2Pass& p);
void hpgl2IP(Hpgl2Pass& p);
void hpgl2IR(Hpgl2Pass& p);
void hpgl2SC(Hpgl2Pass& p);
void hpgl2RO(Hpgl2Pass& p);
void hpgl2PS(Hpgl2Pass& p);
void hpgl2IW(Hpgl2Pass& p);
void hpgl2SP(Hpgl2Pass& p);
void hpgl2PW(Hpgl2Pass& p);
void hpgl2PT(Hpgl2Pass& p);
void hpgl2WU(Hpgl2Pass& p);
void hpgl2LT(Hpgl2Pass& p);
void hpgl2PG(Hpgl2Pass& p);
void hpgl2PC(Hpgl2Pass& p);

// Curves and ticks
void hpgl2BZ(Hpgl2Pass& p);
void hpgl2BR(Hpgl2Pass& p);
void hpgl2XT(Hpgl2Pass& p);
void hpgl2YT(Hpgl2Pass& p);
void hpgl2TL(Hpgl2Pass& p);

// Resets of the state that IN and DF share.
void resetPlotterState(Hpgl2State& s);
void selectPen(Hpgl2Pass& p, int pen);
// IN and PC alone: every pen's colour back to the palette's, pen 0 no pen again.
void resetPenColours(Hpgl2Pass& p);

}  // namespace pentrace
