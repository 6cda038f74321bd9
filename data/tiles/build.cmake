# The tile sheet is painted from code in tools/tileset on every build; nothing binary is kept.
# The map editor's copies (data/maps/tiles/ts<k>.tsj, ts<k>.png, CATALOGUE.md) come from the
# same tool: yk_tileset --tiled data/maps/tiles.
add_custom_command(OUTPUT ${STAGE}/graphic/TileSet.png
  COMMAND yk_tileset --sheet ${STAGE}/graphic/TileSet.png
  DEPENDS yk_tileset
  COMMENT "Painting TileSet.png" VERBATIM)
yk_stage(graphic TileSet.png)
