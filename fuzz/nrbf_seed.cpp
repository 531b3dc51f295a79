// Writes real cache files into a folder, the seed corpus of the reader's fuzz target.

#include <fstream>
#include <iostream>
#include <string>

#include "ads/ads_manager_settings.h"

// Writes seed-0.bin from the sample and seed-1.bin from untouched settings. The folder must
// already exist, as it is not created here.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nrbf_seed FOLDER\n";
        return 2;
    }
    rr::AdsManagerSettings sample;
    sample.Version = "1.0";
    sample.Mode = rr::AdsManagerMode::Ratio;
    sample.Timer = 60;
    // The last row brings in a negative number and a name that takes more bytes than letters.
    sample.Networks = {{"Video", 1, 70}, {"Promo", 2, 30}, {"", 0, 0}, {"Видео", -1, 100}};
    rr::AdsManagerSettings empty;
    int index = 0;
    for (const rr::AdsManagerSettings& settings : {sample, empty}) {
        std::ofstream file(std::string(argv[1]) + "/seed-" + std::to_string(index++) + ".bin", std::ios::binary);
        file << rr::AdsManagerSettings::ToBytes(settings);
        // A file that could not be opened also ends here.
        if (!file) return 1;
    }
    return 0;
}
