#pragma once
// What the date calculator reads of the data set: the business profile. The
// data set implements it, so the foundation never names the data set's classes.
#include "foundation/KanyosakiData.h"

class IQVProfileSource {
public:
    virtual ~IQVProfileSource() = default;
    // The current profile; null while the data set holds none.
    virtual const KANYOSAKIDATA* GetProfileData() const = 0;

protected:
    IQVProfileSource() = default;
    IQVProfileSource(const IQVProfileSource&) = default;
    IQVProfileSource& operator=(const IQVProfileSource&) = default;
};
