// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_MODEL_COMPONENT_H
#define TKV_MODEL_COMPONENT_H

#include "model/componenttype.h"
#include "model/layer.h"
#include "model/moistureproof.h"
#include "model/proofsettings.h"

#include <wx/string.h>

#include <array>
#include <vector>

// Where a component reaches its document: the application installs one so
// that the model itself needs no window.
class TComponentListener
{
public:
    virtual ~TComponentListener() = default;
    // The document's modified flag must be set.
    virtual void ComponentModified() = 0;
    // The component was recalculated: repaint its views.
    virtual void ComponentRecalculated() = 0;
};

// A building component: layers from inside to outside, the climate of the
// condensation period, the kind of component and the results of the last
// calculation.
class TComponent
{
public:
    TComponent(double insideTemp, double outsideTemp, double insideHumidity, double outsideHumidity,
               double rsi, double rse);
    // Copies inputs, settings and layers; results and validity are not
    // copied.
    TComponent(const TComponent& other);
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() = default;

    // Copies inputs and settings, and the values of every layer into this
    // component's layer at the same index (this one must have as many).
    // Results are dropped.
    void Assign(const TComponent& other);

    // Takes over the inputs, settings, layers and validity of other (this
    // component as it was or will be: undo and redo), recalculates and
    // tells the listener to repaint. The modified flag is the caller's.
    void RestoreState(const TComponent& other);

    void SetListener(TComponentListener* listener) { m_listener = listener; }
    TComponentListener* GetListener() const { return m_listener; }

    // Inputs and settings.
    double GetInsideTemp() const { return m_insideTemp; }
    double GetOutsideTemp() const { return m_outsideTemp; }
    double GetInsideHumidity() const { return m_insideHumidity; }
    double GetOutsideHumidity() const { return m_outsideHumidity; }
    double GetRsi() const { return m_rsi; }
    double GetRse() const { return m_rse; }
    double GetEvapTempInside() const { return m_evapTempInside; }
    double GetEvapTempOutside() const { return m_evapTempOutside; }
    double GetEvapHumidityInside() const { return m_evapHumidityInside; }
    double GetEvapHumidityOutside() const { return m_evapHumidityOutside; }
    double GetCondHours() const { return m_condHours; }
    double GetEvapHours() const { return m_evapHours; }
    int GetType() const { return m_type; }
    const wxString* GetTypeNames() const { return m_typeNames.data(); }
    int GetTypeCount() const { return kComponentTypeCount; }
    int GetSamplesPerLayer() const { return m_samplesPerLayer; }
    bool IsValid() const { return m_valid; }
    const TLayerList* GetLayers() const { return &m_layers; }
    const TProofSettings& GetProofSettings() const { return m_proofSettings; }
    // The moisture proof of the layers, kind and proof settings as they are
    // now; computed when first asked after one of them changed.
    const TProofResult& GetProof() const;

    // Plain setters: they store, nothing else.
    void SetInsideTemp(double v) { m_insideTemp = v; }
    void SetOutsideTemp(double v) { m_outsideTemp = v; }
    void SetInsideHumidity(double v) { m_insideHumidity = v; }
    void SetOutsideHumidity(double v) { m_outsideHumidity = v; }
    void SetRsi(double v) { m_rsi = v; }
    void SetRse(double v) { m_rse = v; }
    void SetType(int type) { m_type = type; }
    void SetValid(bool valid) { m_valid = valid; }
    void SetProofSettings(const TProofSettings& s) { m_proofSettings = s; }
    // A user's change of the proof settings: stores, reports the
    // modification and recalculates.
    void ChangeProofSettings(const TProofSettings& s);

    // Results; arrays stay valid until the next calculation.
    double GetUValue() const { return m_uValue; }
    double GetDewPoint() const { return m_dewPoint; }
    const double* GetBoundaryTemps() const { return m_boundaryTemps.data(); }
    double GetDiffResistance() const { return m_diffResistance; }
    double GetDiffFlux() const { return m_diffFlux; }
    const double* GetSegResistances() const { return m_segResistance.data(); }
    const double* GetSegFluxes() const { return m_segFlux.data(); }
    double GetCondensate() const { return m_condensate; }
    double GetEvaporation() const { return m_evaporation; }
    double GetMaxSatPressure() const { return m_maxSatPressure; }
    const double* GetPointPressures() const { return m_pointPressure.data(); }
    const double* GetPointTemps() const { return m_pointTemp.data(); }
    const int* GetPointSamples() const { return m_pointSample.data(); }
    const char* GetPointFlags() const { return m_pointFlag.data(); }
    const double* GetSampleSatPressures() const { return m_sampleSatPressure.data(); }
    const double* GetSampleTemps() const { return m_sampleTemp.data(); }
    double GetLastPoint() const { return m_lastPoint; }
    int GetLastPointIndex() const { return m_lastPoint; }
    // Layer count the result arrays are sized for (0: no results).
    int GetAllocLayers() const { return m_allocLayers; }

    // Parses the four texts (whole decimal numbers with a point), applies the
    // type's resistances, marks the component valid and recalculates when it
    // has layers. Stops at the first pair that does not convert.
    bool SetClimate(bool modify, const wxString& outsideTemp, const wxString& insideTemp,
                    const wxString& outsideHumidity, const wxString& insideHumidity, int type);
    // The same with the numbers themselves (the simulation's steps).
    void ApplyClimate(bool modify, double outsideTemp, double insideTemp, double outsideHumidity,
                      double insideHumidity, int type);
    // Sets the kind and, for a known kind, its surface resistances; stores
    // only, like the plain setters.
    void SetTypeWithResistances(int type);
    // Replaces the layers and recalculates when the climate was given.
    void SetLayers(TLayerList layers);

    void Recalculate();
    void CalcThermal();
    void CalcGlaser();

    void AllocResults(int n);
    void FreeResults();

private:
    void FindTangentPoint(int first, int last, double lineStart, int s, double h);
    void InsertPoint(int j, double temp);
    void CalcCondensate();
    void NotifyRecalculated();

    TLayerList m_layers;
    double m_evapTempInside = 20.0;
    double m_evapTempOutside = 20.0;
    double m_insideTemp;
    double m_outsideTemp;
    double m_insideHumidity;
    double m_outsideHumidity;
    double m_evapHumidityInside = 70.0;
    double m_evapHumidityOutside = 70.0;
    double m_rsi;
    double m_rse;
    double m_uValue = 0.0;
    double m_dewPoint = 0.0;
    std::vector<double> m_boundaryTemps;
    double m_diffResistance = 0.0;
    double m_diffFlux = 0.0;
    std::vector<double> m_segResistance;
    std::vector<double> m_segFlux;
    double m_condensate = 0.0;
    double m_evaporation = 0.0;
    double m_condHours = 1440.0;
    double m_evapHours = 2160.0;
    double m_maxSatPressure = 0.0;
    std::vector<double> m_pointPressure;
    std::vector<double> m_pointTemp;
    std::vector<int> m_pointSample;
    std::vector<char> m_pointFlag;
    std::vector<double> m_sampleSatPressure;
    std::vector<double> m_sampleTemp;
    std::vector<double> m_layerResistance; // scratch of CalcThermal
    bool m_valid = false;
    std::array<wxString, kComponentTypeCount> m_typeNames;
    int m_type = 0;
    TProofSettings m_proofSettings;
    // The proof and what it was computed from.
    mutable TProofResult m_proof;
    mutable TLayerList m_proofLayers;
    mutable TProofSettings m_proofFor;
    mutable int m_proofType = -1;
    mutable bool m_proofDone = false;
    int m_samplesPerLayer = 100;
    int m_lastPoint = 0;
    int m_allocLayers = 0;
    TComponentListener* m_listener = nullptr;
};

#endif
