# The screens come staged as the gallery stages them, from its own catalogue.
target_link_libraries(bench_${stem} PRIVATE krgallery)
