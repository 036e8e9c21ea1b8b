#include "app/form1.h"

void Form1::DrawAxisScale() {}
void Form1::UpdateTimeLabels() {}
