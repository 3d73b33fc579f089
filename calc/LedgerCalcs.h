#pragma once
// The calculators as the data set's ledgers call them: adapters over
// CSisanCalc, CLeaseSisanCalc and CShougakuSisanCalc, registered with the
// data set (dataset/QVDataParts.h). The ledgers reach a calculator only here.
#include "calc/CalcContext.h"

class CQVData;

void RegisterCalcParts();

// The calculators' context of a data set: its profile, calculation switch,
// date calculator and masters (the data set outlives the calculators).
CALCCONTEXT MakeCalcContext(const CQVData& data);
