#pragma once
// The calculators as the data set's ledgers call them: adapters over
// CSisanCalc, CLeaseSisanCalc and CShougakuSisanCalc, registered with the
// data set (dataset/QVDataParts.h). The ledgers reach a calculator only here.
void RegisterCalcParts();
