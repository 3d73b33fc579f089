#pragma once
// The one registration of the core's layers above the records with the data
// set (dataset/QVDataParts.h): the calculators and the schedule-16 part. A
// program calls it once at start-up, before it creates a data set.
void RegisterCoreParts();
