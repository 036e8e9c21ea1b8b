#include "app/form1.h"

void Form1::Check_Click() {}
void Form1::Text_Change() {}
void Form1::Text_KeyPress(int) {}
void Form1::Timer2_Timer() {}
void Form1::Form_Expose() {}
