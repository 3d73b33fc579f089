#pragma once
// The schedule-16 part of the data set: the settings and the 22 row builders,
// which the data set creates through the factory registered here.
void RegisterSchedule16Parts();
