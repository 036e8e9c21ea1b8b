#include "app/form1.h"

void Form1::DrawCurves() {}
void Form1::DrawHsvCurve() {}
void Form1::DrawHpvCurve() {}
void Form1::DrawTsvCurve() {}
void Form1::DrawTpvCurve() {}
