#include "app/form1.h"

void Form1::ComputeLabelStride() {}
void Form1::Command2_Click() {}
void Form1::Command3_Click() {}
void Form1::Command5_Click() {}
void Form1::Command6_Click() {}
void Form1::Command7_Click() {}
void Form1::Command8_Click() {}
